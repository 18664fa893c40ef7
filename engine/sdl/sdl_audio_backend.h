// The app's audio backend on SDL2: WAV clips (decoded once, converted to the device format) mixed on the main
// thread each frame and queued to the device, so no audio callback thread touches game state. Ogg files are
// not decoded (SDL2 alone has no decoder): such a clip stays silent, logged once. A clip whose file is
// missing stays silent without a log of its own (the Audio module has logged it once). No device: one log
// line, silence.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng::sdl {

class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool ok() const { return device_ != 0; }

    void PlayMusic(const AudioClipRef& clip, bool loop) override;
    void StopMusic() override;
    void PauseMusic() override { musicPaused_ = true; }
    void ResumeMusic() override { musicPaused_ = false; }
    void PlaySound(SoundId id, const AudioClipRef& clip, bool loop) override;
    void StopSound(SoundId id) override;
    void StopAllSounds() override;
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    void SetSoundVolume(float volume) override { soundVolume_ = volume; }
    // Mixes and queues what the device will need until the next frame.
    void Update() override;

    size_t voiceCount() const { return voices_.size(); }

  private:
    struct Clip {
        std::vector<float> samples;  // interleaved stereo at the device rate
    };
    struct Voice {
        SoundId id;  // 0: the music
        std::shared_ptr<const Clip> clip;
        size_t frame = 0;
        bool loop = false;
    };

    std::shared_ptr<const Clip> Load(const AudioClipRef& clip);
    void Mix(float* out, size_t frames);

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    std::map<std::string, std::shared_ptr<const Clip>> clips_;  // null: could not be loaded (logged once)
    std::vector<Voice> voices_;
    float musicVolume_ = 1, soundVolume_ = 1;
    bool musicPaused_ = false;
    bool subsystemUp_ = false;
};

}  // namespace eng::sdl
