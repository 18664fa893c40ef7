/*
 * Moves a clip's clock and reports the events it crosses. Start resets the state; Advance turns a
 * step into time ranges and FireRange calls the handler for the events inside each. Handlers may
 * call Start in the middle of this, so both compare the generation with the one they began with
 * and leave the new playback's state alone.
 */
#include "engine/anim/clip_playback.h"

#include <algorithm>
#include <cmath>

namespace eng {

void ClipPlayback::Start(const AnimationClipInfo* clip, float seconds) {
    clip_ = clip;
    ++generation_;
    time_ = clip ? std::clamp(seconds, 0.0f, clip->length) : 0;
    cycles_ = 0;
    fresh_ = true;
    finished_ = false;
}

float ClipPlayback::normalizedTime() const {
    if (!clip_) return 0;
    if (clip_->length <= 0) return finished_ ? 1.0f : 0.0f;
    return float(cycles_) + time_ / clip_->length;
}

void ClipPlayback::FireRange(float from, float to, bool inclusive,
                             const std::function<void(const AnimationEvent&)>& fire) {
    // The clip may be swapped by a handler (Play from inside an event); stop at once when it is.
    const AnimationClipInfo* clip = clip_;
    const unsigned generation = generation_;
    for (size_t i = 0; generation_ == generation && i < clip->events.size(); ++i) {
        const float t = clip->events[i].time;
        if ((inclusive ? t >= from : t > from) && t <= to) fire(clip->events[i]);
    }
}

bool ClipPlayback::Advance(float seconds, const std::function<void(const AnimationEvent&)>& fire) {
    if (!clip_ || finished_) return false;
    const AnimationClipInfo* clip = clip_;
    const unsigned generation = generation_;
    bool inclusive = fresh_;
    fresh_ = false;
    float from = time_;
    float to = time_ + std::max(0.0f, seconds);
    const float length = clip->length;
    if (clip->loop && length > 0) {
        // Each pass over the clip fires its events; a huge step is cut short rather than spinning.
        int guard = 0;
        // With length 2, time 1.5 and a step of 3, this fires (1.5, 2], then [0, 2], and leaves
        // 0.5 with two cycles added. Later passes include their start, or events at time 0 would
        // be skipped.
        while (to >= length && guard++ < 1000) {
            FireRange(from, length, inclusive, fire);
            if (generation_ != generation) return false;
            to -= length;
            from = 0;
            inclusive = true;
            ++cycles_;
        }
        if (to >= length) to = std::fmod(to, length);
        time_ = to;
        FireRange(from, to, inclusive, fire);
        return false;
    }
    if (to >= length) {
        to = length;
        // Set before the events fire, so a handler at the end already sees the clip as finished.
        finished_ = true;
    }
    time_ = to;
    FireRange(from, to, inclusive, fire);
    return finished_ && generation_ == generation;
}

}  // namespace eng
