/*
 * Turns play requests into voices, mixes them into float stereo on the calling thread and queues
 * the result to an SDL device. A play call fetches the clip's samples from a cache keyed by name
 * and appends a voice that shares them; id 0 marks the music, other ids mark sounds. Update tops
 * up the device queue chunk by chunk, and the mixing it triggers advances the voices and drops the
 * finished ones. Stops, pauses and volume changes therefore become audible only once the audio
 * already queued has played out.
 */
#include "engine/sdl/sdl_audio_backend.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace eng::sdl {
namespace {
constexpr int kChannels = 2;
// One mixing step, and also the buffer size asked of the device: 1024 frames at 44100 Hz last
// about 23 ms.
constexpr size_t kChunkFrames = 1024;
// About 90 ms queued: enough to ride over a slow frame, short enough that volume changes feel immediate.
constexpr size_t kQueuedFramesTarget = 4096;
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    subsystemUp_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystemUp_) {
        Log::Warning(std::string("audio unavailable: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kChunkFrames;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    // No format changes are allowed (the last 0), so SDL converts for hardware that differs and
    // the mixer can rely on rate_, float samples and two channels without reading `have`.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Warning(std::string("audio device unavailable: ") + SDL_GetError());
        return;
    }
    // SDL opens a device paused; without this call queued audio would never play.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const SdlAudioBackend::Clip> SdlAudioBackend::Load(const AudioClipRef& ref) {
    // Without a device no voice may be created, because Update returns early then and would never
    // retire it.
    if (ref.file.empty() || device_ == 0) return nullptr;
    // A hit may hold null, the mark of an earlier failure, and callers then add no voice.
    if (auto it = clips_.find(ref.name); it != clips_.end()) return it->second;
    std::shared_ptr<Clip> clip;
    const std::string path = ref.file.string();
    if (ref.file.extension() == ".ogg") {
        Log::Warning("audio clip not playable (ogg is not decoded): " + path);
    } else {
        SDL_AudioSpec spec{};
        Uint8* data = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
            Log::Warning("audio clip not playable: " + path + " (" + SDL_GetError() + ")");
        } else {
            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kChannels,
                                  rate_) < 0) {
                Log::Warning("audio clip not playable: " + path + " (" + SDL_GetError() + ")");
            } else {
                // SDL converts in place, so the buffer must hold the largest intermediate size,
                // which is the source length times len_mult.
                std::vector<Uint8> buffer(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
                std::memcpy(buffer.data(), data, length);
                cvt.buf = buffer.data();
                cvt.len = int(length);
                if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                    // len_cvt is the length after conversion; a clip already in the target format
                    // skips that step and keeps its loaded length.
                    const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
                    clip = std::make_shared<Clip>();
                    clip->samples.resize(bytes / sizeof(float));
                    std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
                } else {
                    Log::Warning("audio clip not playable: " + path + " (" + SDL_GetError() + ")");
                }
            }
            SDL_FreeWAV(data);
        }
    }
    clips_.emplace(ref.name, clip);  // a failure is remembered, so it is logged once
    return clip;
}

void SdlAudioBackend::PlayMusic(const AudioClipRef& ref, bool loop) {
    StopMusic();
    musicPaused_ = false;
    if (auto clip = Load(ref)) voices_.push_back({0, std::move(clip), 0, loop});
}

void SdlAudioBackend::StopMusic() {
    std::erase_if(voices_, [](const Voice& v) { return v.id == 0; });
}

void SdlAudioBackend::PlaySound(SoundId id, const AudioClipRef& ref, bool loop) {
    if (auto clip = Load(ref)) voices_.push_back({id, std::move(clip), 0, loop});
}

void SdlAudioBackend::StopSound(SoundId id) {
    // The test for 0 keeps a sound call from ending the music; several voices started under one id
    // all stop together.
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id && id != 0; });
}

void SdlAudioBackend::StopAllSounds() {
    std::erase_if(voices_, [](const Voice& v) { return v.id != 0; });
}

// Adds each voice's next frames to a cleared buffer. Paused music is skipped without moving its
// position, so it resumes where it stopped.
void SdlAudioBackend::Mix(float* out, size_t frames) {
    std::fill(out, out + frames * kChannels, 0.0f);
    for (Voice& v : voices_) {
        const bool music = v.id == 0;
        if (music && musicPaused_) continue;
        const float volume = music ? musicVolume_ : soundVolume_;
        const size_t total = v.clip->samples.size() / kChannels;
        if (total == 0) {
            v.frame = SIZE_MAX;
            continue;
        }
        for (size_t f = 0; f < frames && v.frame < total; ++f) {
            out[f * 2] += v.clip->samples[v.frame * 2] * volume;
            out[f * 2 + 1] += v.clip->samples[v.frame * 2 + 1] * volume;
            // A looping voice wraps at once and so never reaches `total`; a one-shot stays there
            // and is erased below.
            if (++v.frame == total && v.loop) v.frame = 0;
        }
    }
    // Clamping waits until all voices are summed: 0.8 + 0.7 - 0.6 gives 0.9, while clamping on the
    // way would give 0.4.
    for (size_t i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    std::erase_if(voices_, [](const Voice& v) { return v.frame >= v.clip->samples.size() / kChannels; });
}

void SdlAudioBackend::Update() {
    if (device_ == 0) return;
    std::vector<float> chunk(kChunkFrames * kChannels);
    const size_t frameBytes = sizeof(float) * kChannels;
    // An empty queue takes four chunks (4096 frames); one holding 3500 takes a single chunk and
    // ends at 4524. A failed queue call leaves the loop, which otherwise would not end.
    while (SDL_GetQueuedAudioSize(device_) / frameBytes < kQueuedFramesTarget) {
        Mix(chunk.data(), kChunkFrames);
        if (SDL_QueueAudio(device_, chunk.data(), Uint32(chunk.size() * sizeof(float))) != 0) break;
    }
}

}  // namespace eng::sdl
