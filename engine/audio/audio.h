// Music and sounds by clip name, with the two volumes (0..1). Clips are files "Audio/<name>.wav" or
// "Audio/<name>.ogg" under the assets folder (the Platform module's); a clip that has no file plays silently
// and is logged once ("audio clip missing: <name>"), not at every play. The backend is the NullAudioBackend
// until the app installs the SDL one.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/engine.h"

namespace eng {

class Audio : public EngineModule {
  public:
    explicit Audio(Engine& engine);
    ~Audio() override;

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void PlayMusic(const std::string& clip, bool loop = true);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    const std::string& music() const { return music_; }  // "" when none

    SoundId PlaySound(const std::string& clip, bool loop = false);
    void StopSound(SoundId id);
    void StopAllSounds();

    float musicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);
    float soundVolume() const { return soundVolume_; }
    void SetSoundVolume(float volume);

    // The clip's file, looked up once per name; empty (and logged once) when missing.
    std::filesystem::path FindClip(const std::string& clip);

    void FrameEnd() override;

  private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, std::filesystem::path> clips_;
    std::filesystem::path clipsRoot_;  // the assets folder the cache was filled from
    std::string music_;
    float musicVolume_ = 1, soundVolume_ = 1;
    SoundId nextSound_ = 1;
};

}  // namespace eng
