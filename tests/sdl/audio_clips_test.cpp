// Every clip name the game's code plays has a file in assets/Audio that the SDL backend decodes: the names
// are collected from the sources, so a new sound without its file fails here. Run with SDL_AUDIODRIVER=dummy.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/sdl/sdl_audio_backend.h"

#ifndef CRISPWORKS_SOURCE_DIR
#define CRISPWORKS_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;

const fs::path kSource = CRISPWORKS_SOURCE_DIR;

// PlaySound("X") and PlayMusic("X") with a literal name, in the game's folders (the engine plays no named
// clip).
std::set<std::string> PlayedClipNames() {
    static const std::regex call(R"re(Play(Sound|Music)\(\s*"([^"]+)")re");
    std::set<std::string> names;
    for (const char* folder :
         {"app", "economy", "framework", "interface", "offers", "puzzle", "tutorial", "world"}) {
        if (!fs::is_directory(kSource / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string body = text.str();
            for (std::sregex_iterator it(body.begin(), body.end(), call), end; it != end; ++it)
                names.insert((*it)[2].str());
        }
    }
    return names;
}

fs::path ClipFile(const std::string& name) {
    return kSource / "assets" / "Audio" / (name + ".wav");
}

TEST(AudioClips, EveryPlayedClipHasAShortMonoWav) {
    const std::set<std::string> names = PlayedClipNames();
    ASSERT_TRUE(names.count("YX_bgm")) << "the collector finds the music";
    ASSERT_TRUE(names.count("YX_button")) << "the collector finds the button sound";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const fs::path file = ClipFile(name);
        ASSERT_TRUE(fs::exists(file)) << file;
        SDL_AudioSpec spec{};
        Uint8* data = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(file.string().c_str(), &spec, &data, &length), nullptr) << SDL_GetError();
        const double seconds =
            double(length) / (spec.freq * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8));
        SDL_FreeWAV(data);
        EXPECT_EQ(spec.channels, 1);
        EXPECT_GT(seconds, 0.02);
        // Sounds are short; the music is one loop that repeats.
        EXPECT_LE(seconds, name == "YX_bgm" ? 30.0 : 2.0);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(AudioClips, TheBackendDecodesEveryClip) {
    eng::Log::ClearRing();
    eng::sdl::SdlAudioBackend backend;
    ASSERT_TRUE(backend.ok()) << "no audio device (SDL_AUDIODRIVER=dummy gives one)";
    const std::set<std::string> names = PlayedClipNames();
    eng::SoundId id = 1;
    size_t voices = 0;
    for (const std::string& name : names) {
        if (name == "YX_bgm") continue;
        backend.PlaySound(id++, {name, ClipFile(name)}, false);
        EXPECT_EQ(backend.voiceCount(), ++voices) << name << " was not decoded";
    }
    backend.PlayMusic({"YX_bgm", ClipFile("YX_bgm")}, true);
    EXPECT_EQ(backend.voiceCount(), voices + 1) << "the music was not decoded";
    for (const auto& line : eng::Log::Ring())
        EXPECT_EQ(line.message.find("not playable"), std::string::npos) << line.message;
}

}  // namespace
