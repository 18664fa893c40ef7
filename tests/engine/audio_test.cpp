// The audio module over the recording backend: clip lookup, the missing-clip log, volumes, music and sounds.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an assets folder with one .wav and one .ogg clip, and an audio module whose
// requests are recorded. The audio reference is taken from engine, so engine has to be declared
// first.
class AudioTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process ID keeps test processes running at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()));
        fs::create_directories(root / "Audio");
        // A few bytes are enough, as the tests find clips by file name and play nothing audible.
        std::ofstream(root / "Audio" / "YX_button.wav") << "RIFF";
        std::ofstream(root / "Audio" / "YX_bgm.ogg") << "OggS";
        engine.Module<eng::Platform>().SetAssetsFolder(eng::FileRoot(root));
        auto owned = std::make_unique<eng::NullAudioBackend>();
        // The pointer is taken before ownership moves to audio, and it is good only while audio
        // keeps this backend.
        backend = owned.get();
        audio.SetBackend(std::move(owned));
        // The log ring is shared, so lines from an earlier test would otherwise be counted.
        eng::Log::ClearRing();
    }
    void TearDown() override { fs::remove_all(root); }
    size_t MissingLogs(const std::string& clip) const {
        size_t n = 0;
        for (const auto& e : eng::Log::Ring())
            if (e.message == "audio clip missing: " + clip) ++n;
        return n;
    }

    fs::path root;
    eng::Engine engine;
    eng::Audio& audio = engine.Module<eng::Audio>();
    eng::NullAudioBackend* backend = nullptr;
};

TEST_F(AudioTest, ClipsAreFoundByNameAsWavOrOgg) {
    EXPECT_EQ(audio.FindClip("YX_button"), root / "Audio" / "YX_button.wav");
    EXPECT_EQ(audio.FindClip("YX_bgm"), root / "Audio" / "YX_bgm.ogg");
    EXPECT_TRUE(audio.FindClip("YX_Tap").empty());
    // That path does lead to an existing file, so the empty answer means the name was refused, not
    // that the clip is missing.
    EXPECT_TRUE(audio.FindClip("../Audio/YX_button").empty()) << "names stay inside the assets folder";
}

TEST_F(AudioTest, MissingClipIsSilentAndLoggedOnce) {
    // Five requests should give one log line but five recorded plays.
    for (int i = 0; i < 5; ++i) audio.PlaySound("YX_Tap");
    audio.PlayMusic("YX_nothing");
    audio.PlayMusic("YX_nothing");
    EXPECT_EQ(MissingLogs("YX_Tap"), 1u);
    EXPECT_EQ(MissingLogs("YX_nothing"), 1u);
    EXPECT_EQ(backend->CountPlays("YX_Tap"), 5u)
        << "the request still reaches the backend, which stays silent";
    EXPECT_FALSE(backend->plays.front().found);
    audio.PlaySound("YX_button");
    EXPECT_TRUE(backend->plays.back().found);
    EXPECT_EQ(MissingLogs("YX_button"), 0u);
}

TEST_F(AudioTest, VolumesStayBetweenZeroAndOneAndReachTheBackend) {
    struct Case {
        float set, expected;
    } cases[] = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-2, 0}, {7, 1}};
    for (const Case& c : cases) {
        audio.SetMusicVolume(c.set);
        // Sound gets the mirrored value, so one row tests both limits: -2 sets music to 0 and
        // sound, given 3, to 1.
        audio.SetSoundVolume(1 - c.set);
        EXPECT_FLOAT_EQ(audio.musicVolume(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(backend->musicVolume, c.expected) << c.set;
        EXPECT_FLOAT_EQ(audio.soundVolume(), std::clamp(1 - c.set, 0.0f, 1.0f)) << c.set;
        EXPECT_FLOAT_EQ(backend->soundVolume, audio.soundVolume()) << c.set;
    }
    // Set before playing, because each recorded play carries the volume in force when it started.
    audio.SetMusicVolume(0);
    audio.SetSoundVolume(1);
    audio.PlayMusic("YX_bgm");
    audio.PlaySound("YX_button");
    EXPECT_FLOAT_EQ(backend->plays[0].volume, 0) << "music started muted, as the launcher does";
    EXPECT_FLOAT_EQ(backend->plays[1].volume, 1);

    auto replacement = std::make_unique<eng::NullAudioBackend>();
    eng::NullAudioBackend* fresh = replacement.get();
    // From here on only fresh may be used: backend points to the object that audio has just given
    // up.
    audio.SetBackend(std::move(replacement));
    EXPECT_FLOAT_EQ(fresh->musicVolume, 0) << "a new backend takes the volumes in force";
    EXPECT_FLOAT_EQ(fresh->soundVolume, 1);
}

TEST_F(AudioTest, OneMusicAtATimeAndSoundsStopByHandle) {
    audio.PlayMusic("YX_bgm");
    EXPECT_EQ(audio.music(), "YX_bgm");
    EXPECT_TRUE(backend->plays.back().loop) << "music loops unless told otherwise";
    audio.PauseMusic();
    EXPECT_TRUE(backend->musicPaused);
    audio.ResumeMusic();
    audio.StopMusic();
    EXPECT_EQ(audio.music(), "");
    EXPECT_EQ(backend->music, "");

    const eng::SoundId a = audio.PlaySound("YX_button");
    // The same clip twice, so StopSound below has to tell them apart by handle, not by name.
    const eng::SoundId b = audio.PlaySound("YX_button", true);
    EXPECT_NE(a, b);
    // The last but one play is the first sound, which shows that sounds, unlike music, do not loop
    // by default.
    EXPECT_FALSE(backend->plays[backend->plays.size() - 2].loop);
    audio.StopSound(a);
    EXPECT_EQ(backend->sounds, std::vector<eng::SoundId>{b});
    audio.StopAllSounds();
    EXPECT_TRUE(backend->sounds.empty());
}

}  // namespace
