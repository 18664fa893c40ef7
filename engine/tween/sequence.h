// A sequence: tweens and callbacks laid out on one timeline that plays, loops, delays and dies as one tween.
//
//   auto seq = eng::Tweens(engine).NewSequence();
//   seq.SetDelay(0.01f).Append(tweens.Scale(panel, 1.1f, 0.25f).SetEase(eng::Ease::OutQuad))
//      .SetDelay(0.01f).Append(tweens.Scale(panel, 0.96f, 0.3f).SetEase(eng::Ease::InOutQuad))
//      .Join(tweens.LocalMoveY(panel, 30, 0.3f))  // runs alongside the tween appended last
//      .AppendInterval(0.5f).AppendCallback([] { ... })
//      .SetUpdate(true).OnComplete(done);
//
// Every SetDelay adds to the lead-in, so the two 0.01 s delays above make a 0.02 s lead-in. A tween put
// into a sequence belongs to it from then on: it follows the sequence's clock and is killed with it; add
// tweens right after making them and before the sequence's first update. A child's start values are read when
// the timeline reaches it, so each step starts where the one before ended. Sequences run linearly (their ease
// is ignored); Incremental loops play like Restart on a sequence. Killing by target reaches a sequence
// through any child.
#pragma once

#include "engine/tween/tween.h"

namespace eng {

class Sequence : public TweenApi<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<TweenCore> core) : TweenApi(std::move(core)) {}

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start time of the tween appended, joined or inserted last.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the timeline's start.
    Sequence& Insert(float seconds, const Tween& tween);
    // At the start; everything already there moves later by the tween's length.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

    // A sequence is a tween: it nests in another sequence and fits a Tween field.
    operator Tween() const { return Tween(core_); }
};

extern template class TweenApi<Sequence>;

}  // namespace eng
