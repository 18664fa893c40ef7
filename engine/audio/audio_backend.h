// What plays the sound: the SDL mixer in the app, a recorder in headless runs and tests. The Audio module
// resolves clip names to files and hands the backend the file (empty when the clip is missing: the backend
// stays silent and the module has already logged it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

// A sound that is playing; 0 is none.
using SoundId = uint32_t;

struct AudioClipRef {
    std::string name;            // "YX_button"
    std::filesystem::path file;  // empty when no file was found
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // One music at a time: a new one replaces the one playing.
    virtual void PlayMusic(const AudioClipRef& clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void PlaySound(SoundId id, const AudioClipRef& clip, bool loop) = 0;
    virtual void StopSound(SoundId id) = 0;
    virtual void StopAllSounds() = 0;
    // 0..1, applied at once to what is playing.
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetSoundVolume(float volume) = 0;
    // Once per frame: reap finished sounds.
    virtual void Update() {}
};

}  // namespace eng
