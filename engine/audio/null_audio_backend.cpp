/*
 * Appends an entry to plays at each start, with the volume copied at that moment, and tracks what
 * is current in music and sounds. Stopping changes only the current state, so CountPlays still
 * counts clips that have ended.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>

namespace eng {

void NullAudioBackend::PlayMusic(const AudioClipRef& clip, bool loop) {
    plays.push_back({true, clip.name, loop, musicVolume, !clip.file.empty()});
    music = clip.name;
    musicPaused = false;
}

void NullAudioBackend::StopMusic() {
    music.clear();
    musicPaused = false;
}

void NullAudioBackend::PlaySound(SoundId id, const AudioClipRef& clip, bool loop) {
    plays.push_back({false, clip.name, loop, soundVolume, !clip.file.empty()});
    sounds.push_back(id);
}

void NullAudioBackend::StopSound(SoundId id) {
    std::erase(sounds, id);
}

size_t NullAudioBackend::CountPlays(const std::string& clip) const {
    return size_t(
        std::count_if(plays.begin(), plays.end(), [&clip](const Play& p) { return p.clip == clip; }));
}

}  // namespace eng
