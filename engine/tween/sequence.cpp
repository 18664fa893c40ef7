/*
 * Builds a timeline by passing chained calls to the SequenceCore behind the handle. A call on a
 * handle that is dead, or does not hold a sequence, changes nothing and still returns the handle
 * for chaining.
 */
#include "engine/tween/sequence.h"

namespace eng {
namespace {
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
    return core && core->IsSequence() ? static_cast<SequenceCore*>(core.get()) : nullptr;
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (SequenceCore* s = AsSequence(Live())) s->Insert(s->appendEnd(), tween.Live(), false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (SequenceCore* s = AsSequence(Live())) s->Insert(0, tween.Live(), true);
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (SequenceCore* s = AsSequence(Live())) s->Insert(std::max(0.0f, seconds), tween.Live(), false);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (SequenceCore* s = AsSequence(Live())) {
        auto core = tween.Live();
        // Refuse before anything moves: once PrependInterval has shifted the timeline, a tween
        // that Insert turns down would leave an empty gap at the front.
        if (!core || core->inSequence || core->started || s->started) return *this;
        s->PrependInterval(core->FullLength());
        s->Insert(0, std::move(core), false);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // The core's AppendInterval adds without checking, so the started test has to be here; a
    // running timeline must keep its length.
    if (SequenceCore* s = AsSequence(Live()); s && !s->started) s->AppendInterval(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceCore* s = AsSequence(Live())) s->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* s = AsSequence(Live())) s->InsertCallback(s->appendEnd(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (SequenceCore* s = AsSequence(Live())) s->InsertCallback(std::max(0.0f, seconds), std::move(callback));
    return *this;
}

}  // namespace eng
