// Music and sounds by clip name through the engine's audio module, with its two volumes. The game only uses
// the volumes 0 and 1: the launcher mutes the music, the loading page and the settings switch them.
// Clips in use: music "YX_bgm"; sounds "YX_button", "YX_LevelUp", "YX_LevelUp2", "YX_Tap", "YX_TechPoint",
// "YX_Diamond", "YX_TaskCompleted", "YX_NewChips1", "YX_NewChips2", "YX_Chest", "YX_zhu1" and the puzzle's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"
#include "framework/singleton.h"

namespace eng {
class Audio;
}

// A sound that was started, to stop it again.
struct AudioPlayer {
    eng::SoundId id = 0;
    std::string clip;
};

class AudioManager : public eng::Component, public MonoSingleton<AudioManager> {
  public:
    static constexpr const char* kObjectName = "AudioManager";

    // The engine's audio module finds clips by name in the assets' "Audio/" folder.
    void OnSingletonInit() override;

    // `onBegan` runs as the music starts; `onEnd` when it is stopped (music loops or plays until replaced).
    void PlayMusic(const std::string& musicName, bool loop = true,
                   const std::function<void()>& onBegan = nullptr,
                   const std::function<void()>& onEnd = nullptr);
    // `callBack` gets the new player at once.
    AudioPlayer PlaySound(const std::string& soundName, bool loop = false,
                          const std::function<void(const AudioPlayer&)>& callBack = nullptr);
    void StopSound(const AudioPlayer& player);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    void StopAllSound();

    float BGMVolume() const;
    void SetBGMVolume(float volume);
    float SoundVolume() const;
    void SetSoundVolume(float volume);
    // Toggles: 1 becomes 0, anything else becomes 1.
    void SetBGMVolume();
    void SetSoundVolume();

    const std::string& currentMusic() const;
    // Every sound asked for, oldest first (the driver and tests read it).
    const std::vector<std::string>& playedSounds() const { return sounds_; }

  private:
    eng::Audio& audio() const;
    std::vector<std::string> sounds_;
    std::function<void()> musicEnd_;
};
