/*
 * Turns clip names into files and forwards playback to a replaceable backend. The module itself
 * keeps what must outlast a backend: both volumes, the current music name, the id counter and the
 * cache of found files. There is a backend from construction on, so calls need no null check.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/platform.h"

namespace eng {

Audio::Audio(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {}

Audio::~Audio() = default;

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    backend_ = std::move(backend);
    // A new backend knows nothing of earlier volume calls, so the stored values are passed on.
    backend_->SetMusicVolume(musicVolume_);
    backend_->SetSoundVolume(soundVolume_);
}

std::filesystem::path Audio::FindClip(const std::string& clip) {
    const FileRoot& root = engine_.Module<Platform>().assets().root();
    // Cached paths, including misses, belong to one assets folder and are dropped when it changes.
    if (root.root() != clipsRoot_) {
        clips_.clear();
        clipsRoot_ = root.root();
    }
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    std::filesystem::path found;
    if (root.valid())
        for (const char* ext : {".wav", ".ogg"}) {
            const std::string relative = "Audio/" + clip + ext;
            if (root.Exists(relative)) {
                if (auto full = root.Resolve(relative)) found = *full;
                break;
            }
        }
    if (found.empty()) Log::Warning("audio clip missing: " + clip);
    // A miss is stored as an empty path, which is what keeps the warning from repeating.
    clips_.emplace(clip, found);
    return found;
}

void Audio::PlayMusic(const std::string& clip, bool loop) {
    music_ = clip;
    backend_->PlayMusic({clip, FindClip(clip)}, loop);
}

void Audio::StopMusic() {
    music_.clear();
    backend_->StopMusic();
}

void Audio::PauseMusic() {
    backend_->PauseMusic();
}
void Audio::ResumeMusic() {
    backend_->ResumeMusic();
}

SoundId Audio::PlaySound(const std::string& clip, bool loop) {
    // Ids start at 1 because 0 means no sound. A missing clip still gets an id, so the return
    // value does not tell whether anything is heard.
    const SoundId id = nextSound_++;
    backend_->PlaySound(id, {clip, FindClip(clip)}, loop);
    return id;
}

void Audio::StopSound(SoundId id) {
    if (id != 0) backend_->StopSound(id);
}

void Audio::StopAllSounds() {
    backend_->StopAllSounds();
}

void Audio::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMusicVolume(musicVolume_);
}

void Audio::SetSoundVolume(float volume) {
    soundVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetSoundVolume(soundVolume_);
}

void Audio::FrameEnd() {
    backend_->Update();
}

}  // namespace eng
