/*
 * Forwards music, sound and volume calls to the current engine's audio module. What it keeps
 * itself is the pending end callback of the music, shared by PlayMusic and StopMusic, and the
 * names of the sounds requested.
 */
#include "framework/audio_manager.h"

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"

ENG_REGISTER_COMPONENT_AS(AudioManager, "AudioManager")

eng::Audio& AudioManager::audio() const {
    // Looked up afresh on each call, so a current engine must exist whenever a method here is
    // used.
    return eng::Engine::Current()->Module<eng::Audio>();
}

void AudioManager::OnSingletonInit() {
    audio();
}

void AudioManager::PlayMusic(const std::string& musicName, bool loop, const std::function<void()>& onBegan,
                             const std::function<void()>& onEnd) {
    // The outgoing music's callback runs before the new clip starts and before `onEnd` is stored,
    // so it can't overwrite the new callback.
    if (auto ended = std::move(musicEnd_)) ended();
    audio().PlayMusic(musicName, loop);
    musicEnd_ = onEnd;
    if (onBegan) onBegan();
}

AudioPlayer AudioManager::PlaySound(const std::string& soundName, bool loop,
                                    const std::function<void(const AudioPlayer&)>& callBack) {
    // Recorded before playback, so the list holds requests, whatever the audio module does with
    // them.
    sounds_.push_back(soundName);
    AudioPlayer player{audio().PlaySound(soundName, loop), soundName};
    if (callBack) callBack(player);
    return player;
}

void AudioManager::StopSound(const AudioPlayer& player) {
    audio().StopSound(player.id);
}

void AudioManager::StopMusic() {
    audio().StopMusic();
    // Runs after the stop, so music started by the callback is not cut off here.
    if (auto ended = std::move(musicEnd_)) ended();
}

void AudioManager::PauseMusic() {
    audio().PauseMusic();
}
void AudioManager::ResumeMusic() {
    audio().ResumeMusic();
}
void AudioManager::StopAllSound() {
    audio().StopAllSounds();
}

float AudioManager::BGMVolume() const {
    return audio().musicVolume();
}
void AudioManager::SetBGMVolume(float volume) {
    audio().SetMusicVolume(volume);
}
float AudioManager::SoundVolume() const {
    return audio().soundVolume();
}
void AudioManager::SetSoundVolume(float volume) {
    audio().SetSoundVolume(volume);
}
void AudioManager::SetBGMVolume() {
    // The comparison is exact: 0.5 switches to 1, not to 0.
    SetBGMVolume(BGMVolume() == 1 ? 0.0f : 1.0f);
}
void AudioManager::SetSoundVolume() {
    SetSoundVolume(SoundVolume() == 1 ? 0.0f : 1.0f);
}

const std::string& AudioManager::currentMusic() const {
    return audio().music();
}
