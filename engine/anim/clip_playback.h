// The clock of one playing clip, shared by Animator and SimpleAnimation: advances its time, wraps looping
// clips and reports each event whose time it passes, once per pass over the clip.
#pragma once

#include <functional>

#include "engine/anim/animation_event.h"

namespace eng {

class ClipPlayback {
  public:
    // Starts `clip` at `seconds`; an event at exactly that time fires at the next Advance.
    void Start(const AnimationClipInfo* clip, float seconds);
    void Stop() { clip_ = nullptr; }
    // Points at the same clip moved elsewhere (its owner's list grew), keeping the time.
    void Rebind(const AnimationClipInfo* clip) { clip_ = clip; }

    // Moves on by `seconds` of clip time, calling `fire` for each event passed. True when a non-looping clip
    // reached its end during this call.
    bool Advance(float seconds, const std::function<void(const AnimationEvent&)>& fire);

    const AnimationClipInfo* clip() const { return clip_; }
    float time() const { return time_; }
    int cycles() const { return cycles_; }
    bool finished() const { return finished_; }
    // Cycles done plus the fraction of this one (1 at the end of a non-looping clip).
    float normalizedTime() const;

  private:
    void FireRange(float from, float to, bool inclusive,
                   const std::function<void(const AnimationEvent&)>& fire);

    const AnimationClipInfo* clip_ = nullptr;
    float time_ = 0;
    int cycles_ = 0;
    bool fresh_ = false;  // nothing advanced since Start: events at the start time are still due
    bool finished_ = false;
    unsigned generation_ = 0;  // bumped by Start, so a handler that restarts the clip ends the old pass
};

}  // namespace eng
