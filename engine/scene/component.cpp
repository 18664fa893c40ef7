/*
 * Connects a component to the engine that its game object belongs to: enabling and disabling
 * become engine activation and hooks, and routine calls go to the engine's scheduler with this
 * component as owner.
 */
#include "engine/scene/component.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"

namespace eng {

Component::~Component() = default;

Engine& Component::engine() const {
    return gameObject_->engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
    if (enabled)
        engine().Activate(*this);
    else if (enableSent_) {
        // OnDisable goes out only to a component that got OnEnable, which keeps the two hooks
        // paired.
        enableSent_ = false;
        engine().Delist(*this);
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::Deserialize(const nlohmann::json& /*fields*/) {}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return {};
    return engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (gameObject_) engine().routines().Stop(handle);
    handle.Reset();
}

void Component::StopAllRoutines() {
    if (gameObject_) engine().routines().StopAll(*this);
}

namespace {
// The action is taken by value so that it lives in the coroutine frame; a reference could dangle
// once Invoke has returned.
Routine DelayedCall(std::function<void()> action, float seconds) {
    co_await WaitForSeconds(seconds);
    action();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> action, float seconds) {
    return StartRoutine(DelayedCall(std::move(action), seconds));
}

}  // namespace eng
