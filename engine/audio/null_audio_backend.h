// The silent backend of headless runs and tests: it plays nothing and remembers what it was asked to play.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

class NullAudioBackend : public AudioBackend {
  public:
    struct Play {
        bool music;
        std::string clip;
        bool loop;
        float volume;  // the volume in force when it started
        bool found;    // a clip file exists
    };

    std::vector<Play> plays;  // every start, in order
    std::string music;        // playing now ("" none)
    bool musicPaused = false;
    std::vector<SoundId> sounds;  // started and not stopped
    float musicVolume = 1, soundVolume = 1;

    void PlayMusic(const AudioClipRef& clip, bool loop) override;
    void StopMusic() override;
    void PauseMusic() override { musicPaused = true; }
    void ResumeMusic() override { musicPaused = false; }
    void PlaySound(SoundId id, const AudioClipRef& clip, bool loop) override;
    void StopSound(SoundId id) override;
    void StopAllSounds() override { sounds.clear(); }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    void SetSoundVolume(float volume) override { soundVolume = volume; }

    size_t CountPlays(const std::string& clip) const;
};

}  // namespace eng
