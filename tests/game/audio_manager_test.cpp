// Music and sound volumes, and that sounds reach the engine's audio by clip name.
#include "framework/audio_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "game_fixture.h"

namespace {

class AudioManagerTest : public game_test::EngineTest {
  protected:
    AudioManagerTest() {
        platform();
        auto owned = std::make_unique<eng::NullAudioBackend>();
        // The raw pointer is taken before ownership moves to the audio module; it lets tests
        // inspect the backend and must not be deleted here.
        backend = owned.get();
        engine->Module<eng::Audio>().SetBackend(std::move(owned));
    }
    AudioManager& audio() { return AudioManager::Instance(); }
    eng::NullAudioBackend* backend = nullptr;
};

TEST_F(AudioManagerTest, VolumeTogglesGoToZeroOnlyFromOne) {
    // Called without an argument, the setters toggle: exactly 1 becomes 0 and everything else
    // tried, 0.5 included, becomes 1.
    const struct { float before, after; } cases[] = {{1, 0}, {0, 1}, {0.5f, 1}};
    for (const auto& c : cases) {
        audio().SetBGMVolume(c.before);
        audio().SetBGMVolume();
        EXPECT_FLOAT_EQ(audio().BGMVolume(), c.after) << c.before;
        audio().SetSoundVolume(c.before);
        audio().SetSoundVolume();
        EXPECT_FLOAT_EQ(audio().SoundVolume(), c.after) << c.before;
    }
    // The last case ends at 1, and the backend must have been told, not just the manager.
    EXPECT_FLOAT_EQ(backend->soundVolume, 1);
}

TEST_F(AudioManagerTest, PlaysByClipNameAtTheVolumeInForce) {
    // A muted sound is still played, at volume 0, so it gets a player and a callback like a loud
    // one.
    audio().SetSoundVolume(0);
    AudioPlayer heard;
    const AudioPlayer player =
        audio().PlaySound("YX_button", false, [&](const AudioPlayer& p) { heard = p; });
    // The callback has already run when PlaySound returns, with the same player.
    EXPECT_EQ(heard.id, player.id);
    audio().PlayMusic("YX_bgm", true);
    ASSERT_EQ(backend->plays.size(), 2u);
    EXPECT_EQ(backend->plays[0].clip, "YX_button");
    EXPECT_FLOAT_EQ(backend->plays[0].volume, 0);
    EXPECT_EQ(backend->plays[1].clip, "YX_bgm");
    EXPECT_TRUE(backend->plays[1].loop);
    EXPECT_EQ(audio().currentMusic(), "YX_bgm");
    audio().StopSound(player);
    // Stopping the one sound empties the list although music was started too, so music is not kept
    // among the sounds.
    EXPECT_TRUE(backend->sounds.empty());
}

}  // namespace
