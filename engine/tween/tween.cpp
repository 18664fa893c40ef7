/*
 * Implements the handle calls that tweens and sequences share, plus the generic getter and setter
 * tweens. Calls go through Live(), which holds the core for the length of the call, so once a
 * tween is gone or killed the setters do nothing and the queries answer zero or false. Delay,
 * loops, relative and speed-based settings are accepted only until the core has started, while
 * callbacks, ease, clock and play state can still change later. Tween::To hands its work to the
 * current engine's TweenManager.
 */
#include "engine/tween/tween.h"

#include "engine/engine.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"

namespace eng {

// The manager can still hold a killed core until its next update, so a successful lock is not
// enough and the flag is tested too.
template <class Self>
std::shared_ptr<TweenCore> TweenApi<Self>::Live() const {
    auto core = core_.lock();
    return core && !core->killed ? core : nullptr;
}

template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease, float overshoot, float period) {
    if (auto c = Live()) {
        c->ease = ease;
        c->overshoot = overshoot;
        c->period = period;
    }
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetDelay(float seconds) {
    if (auto c = Live(); c && !c->started) {
        // A sequence's lead-in grows with each call; a tween's delay is replaced.
        if (c->IsSequence())
            c->delay += std::max(0.0f, seconds);
        else
            c->delay = std::max(0.0f, seconds);
    }
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetLoops(int loops, LoopType type) {
    // Zero counts as one loop and any negative number as endless, so the stored count is either -1
    // or at least 1.
    if (auto c = Live(); c && !c->started) {
        // Endless loops have no place on a timeline.
        c->loops = loops < 0 ? (c->inSequence ? 1 : -1) : std::max(loops, 1);
        c->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetRelative(bool relative) {
    if (auto c = Live(); c && !c->started) c->relative = relative;
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetSpeedBased(bool speedBased) {
    // Insert has already fixed a child's slot from a duration in seconds, so reading it as a speed
    // later would break the timeline.
    if (auto c = Live(); c && !c->started && !c->inSequence && !c->IsSequence()) c->speedBased = speedBased;
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetUpdate(bool unscaledTime) {
    if (auto c = Live()) c->unscaled = unscaledTime;
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetTarget(const TweenTarget& target) {
    if (auto c = Live()) c->target = target;
    return self();
}

template <class Self>
Self& TweenApi<Self>::SetLookAt(float aheadFraction) {
    if (auto c = Live()) c->lookAhead = aheadFraction;
    return self();
}

template <class Self>
Self& TweenApi<Self>::From() {
    // For a value tween MakeFrom reads the start values at once and marks the tween started, so
    // SetDelay, SetLoops, SetRelative and SetSpeedBased have to come earlier in the chain to
    // count.
    if (auto c = Live(); c && !c->IsSequence()) c->MakeFrom();
    return self();
}

template <class Self>
Self& TweenApi<Self>::OnStart(std::function<void()> callback) {
    if (auto c = Live()) c->onStart = std::move(callback);
    return self();
}

template <class Self>
Self& TweenApi<Self>::OnUpdate(std::function<void()> callback) {
    if (auto c = Live()) c->onUpdate = std::move(callback);
    return self();
}

template <class Self>
Self& TweenApi<Self>::OnStepComplete(std::function<void()> callback) {
    if (auto c = Live()) c->onStepComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenApi<Self>::OnComplete(std::function<void()> callback) {
    if (auto c = Live()) c->onComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenApi<Self>::OnKill(std::function<void()> callback) {
    if (auto c = Live()) c->onKill = std::move(callback);
    return self();
}

template <class Self>
Self& TweenApi<Self>::Pause() {
    if (auto c = Live()) c->playing = false;
    return self();
}

template <class Self>
Self& TweenApi<Self>::Play() {
    if (auto c = Live()) c->playing = true;
    return self();
}

template <class Self>
void TweenApi<Self>::Kill(bool complete) {
    // Children belong to their sequence's timeline; killing one just leaves it out from then on.
    if (auto c = Live()) c->Kill(complete && !c->inSequence);
}

template <class Self>
bool TweenApi<Self>::IsActive() const {
    return Live() != nullptr;
}

template <class Self>
bool TweenApi<Self>::IsPlaying() const {
    auto c = Live();
    return c && c->playing && !c->complete;
}

template <class Self>
float TweenApi<Self>::Elapsed() const {
    auto c = Live();
    return c ? float(c->elapsed) : 0.0f;
}

template <class Self>
float TweenApi<Self>::Duration(bool includeLoops) const {
    auto c = Live();
    // Until startup divides the distance by it, duration still holds a speed, so there is no
    // length to report.
    if (!c || (c->speedBased && !c->started)) return 0;
    // Three loops of 2 s give 6, or 2 without loops; an endless tween reports one loop.
    return float(includeLoops ? c->duration * (c->loops < 0 ? 1 : c->loops) : c->duration);
}

template <class Self>
int TweenApi<Self>::CompletedLoops() const {
    auto c = Live();
    return c ? c->completedLoops : 0;
}

// The member bodies are visible only here and the headers declare both instantiations extern, so
// another handle type needs its own line.
template class TweenApi<Tween>;
template class TweenApi<Sequence>;

namespace {
// Needs a current engine: the pointer is dereferenced without a test.
TweenManager& CurrentTweens() {
    return Tweens(*Engine::Current());
}
}  // namespace

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return CurrentTweens().To(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration) {
    return CurrentTweens().To(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
    return CurrentTweens().To(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return CurrentTweens().To(std::move(getter), std::move(setter), end, duration);
}

}  // namespace eng
