// The booted game finds a file for every clip it plays: the music that starts when loading ends and the
// sounds of an upgrade bought in the panel, and nothing is logged as missing on the way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/driver/driver.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "game_fixture.h"
#include "scenario_fixture.h"

namespace {

class SoundScenario : public testing::Test {
  protected:
    void SetUp() override {
        eng::Log::ClearRing();
        game_test::BootRealGame(dir, driver);
    }
    std::string Run(const std::string& line) { return driver->Execute(line); }
    const eng::NullAudioBackend& Backend() {
        return dynamic_cast<const eng::NullAudioBackend&>(driver->engine().Module<eng::Audio>().backend());
    }
    const eng::NullAudioBackend::Play* FindPlay(const std::string& clip) {
        for (const auto& play : Backend().plays)
            if (play.clip == clip) return &play;
        return nullptr;
    }

    game_test::TempDir dir;
    std::unique_ptr<Driver> driver;
};

TEST_F(SoundScenario, MusicAndPanelSoundsHaveTheirFiles) {
    Run("advance 4");  // the loading page closes and starts the music
    const auto* music = FindPlay("YX_bgm");
    ASSERT_NE(music, nullptr) << "the music starts when loading ends";
    EXPECT_TRUE(music->music);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->found);
    EXPECT_EQ(Backend().music, "YX_bgm");

    // The first-play guide would catch the tap with its dialogue.
    ASSERT_EQ(Run("guide complete 0"), "ok");
    ASSERT_EQ(Run("tap-world Equipments_传送带_0").rfind("ok", 0), 0u);
    Run("advance 3");
    ASSERT_EQ(Run("tap-ui Page_Levelup/Button_Upgrade").rfind("ok", 0), 0u);
    Run("advance 1");
    for (const char* clip : {"YX_button", "YX_LevelUp"}) {
        const auto* play = FindPlay(clip);
        ASSERT_NE(play, nullptr) << clip << " was played";
        EXPECT_TRUE(play->found) << clip;
    }
    for (const auto& play : Backend().plays) EXPECT_TRUE(play.found) << play.clip;
    for (const auto& line : eng::Log::Ring())
        EXPECT_EQ(line.message.find("audio clip missing"), std::string::npos) << line.message;
}

}  // namespace
