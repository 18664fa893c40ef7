/*
 * Keeps one entry per running coroutine and steps it until it ends or is stopped. The first step
 * happens at the start itself; later ones come from Resume passes. During a step an awaiter leaves
 * a wait in the promise, Arm turns it into a deadline and a frame number, and Ready tests those on
 * later passes. A routine awaited by another gets its own entry, and the parent stays parked until
 * that entry is stopped.
 */
#include "engine/routine/routine_scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
    // Rethrowing is how the current exception can be told apart by type. Both catches swallow it,
    // so the coroutine still reaches its final suspend point and a waiting parent resumes.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

bool Routine::await_suspend(Handle parent) {
    Engine* engine = Engine::Current();
    // The coroutine frame leaves the Routine object here, so it must be destroyed or handed on.
    // Returning false lets the parent continue at once; true leaves it suspended.
    Handle child = Release();
    if (!engine) {
        child.destroy();
        return false;
    }
    return engine->routines().StartChild(parent, child);
}

namespace {
detail::WaitAwaiter Make(WaitKind kind, double duration = 0, std::function<bool()> pred = {}) {
    RoutineWait w;
    w.kind = kind;
    w.duration = duration;
    w.predicate = std::move(pred);
    return detail::WaitAwaiter{std::move(w)};
}
}  // namespace

detail::WaitAwaiter WaitForSeconds(double seconds) {
    return Make(WaitKind::Seconds, seconds);
}
detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return Make(WaitKind::Realtime, seconds);
}
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return Make(WaitKind::Until, 0, std::move(predicate));
}
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    // Stored as an inverted Until: the wait ends at the first check where p() gives false.
    return Make(WaitKind::Until, 0, [p = std::move(predicate)] { return !p(); });
}
detail::WaitAwaiter NextFrame() {
    return Make(WaitKind::NextFrame);
}
detail::WaitAwaiter WaitForFixedUpdate() {
    return Make(WaitKind::FixedStep);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

// Called after the routine has suspended, so the wait counts from there: with time() at 12.0, a
// wait of 1.5 seconds gets until = 13.5.
void RoutineScheduler::Arm(Entry& e) {
    RoutineWait& w = e.handle.promise().wait;
    if (w.kind == WaitKind::Seconds)
        w.until = time_.time() + w.duration;
    else if (w.kind == WaitKind::Realtime)
        w.until = time_.unscaledTime() + w.duration;
    e.startFrame = time_.frameCount();
}

bool RoutineScheduler::Step(Entry& e) {
    Entry* outer = current_;
    current_ = &e;
    e.running = true;
    // Cleared before resuming, so a wait found afterwards was set during this step.
    e.handle.promise().wait = {};
    e.handle.resume();
    e.running = false;
    current_ = outer;
    // A routine stopped while running could not be freed then. Reporting it as ended makes the
    // caller's Finish destroy it now.
    if (e.handle.done() || e.stopped) return true;
    Arm(e);
    return false;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>();
    entry->state = std::make_shared<RoutineState>(RoutineState{nextId_++, false});
    entry->handle = h;
    entry->owner = Handle<Component>(&owner);
    // The entry sits behind a unique_ptr, so raw stays valid when routines started during Step
    // make the vector grow.
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    if (Step(*raw)) {
        Finish(*raw);
        return {};
    }
    return RoutineHandle(raw->state);
}

bool RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
    auto entry = std::make_unique<Entry>();
    entry->state = std::make_shared<RoutineState>(RoutineState{nextId_++, false});
    entry->handle = child;
    entry->isChild = true;
    if (current_) entry->owner = current_->owner;
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    if (Step(*raw)) {
        Finish(*raw);
        return false;  // parent goes on at once
    }
    parent.promise().child = child;
    parent.promise().wait.kind = WaitKind::Child;
    return true;
}

void RoutineScheduler::Finish(Entry& e) {
    e.state->done = true;
    e.stopped = true;
    if (e.handle && !e.running) {
        // A parent waiting on this routine as its child: stopping the child stops the parent's wait, which
        // then resumes on the next pass (finished) or is stopped with it (stopped).
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!handle) return;
    for (auto& e : entries_) {
        if (e->stopped || e->state->id != handle.id()) continue;
        // Stop its children as well.
        if (e->handle && e->handle.promise().wait.kind == WaitKind::Child) {
            const Routine::Handle child = e->handle.promise().child;
            for (auto& c : entries_)
                if (c->handle == child && !c->stopped) Finish(*c);
        }
        Finish(*e);
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (!e->stopped && e->owner.Get() == &owner) Finish(*e);
}

bool RoutineScheduler::Ready(const Entry& e, bool fixedStep) const {
    const RoutineWait& w = e.handle.promise().wait;
    // No later frame is required here, so a routine can advance on each of several fixed steps
    // within one frame.
    if (fixedStep) return w.kind == WaitKind::FixedStep && time_.frameCount() >= e.startFrame;
    // The other waits need a later frame: WaitForSeconds(0) armed in frame 10 is not ready before
    // frame 11.
    if (time_.frameCount() <= e.startFrame && w.kind != WaitKind::Child) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return time_.time() >= w.until;
        case WaitKind::Realtime:
            return time_.unscaledTime() >= w.until;
        case WaitKind::Until:
            return w.predicate ? w.predicate() : true;
        case WaitKind::FixedStep:
            return false;
        case WaitKind::Child: {
            // An ended child has stopped set and its handle emptied, so it no longer holds the
            // parent back.
            for (const auto& c : entries_)
                if (c->handle == e.handle.promise().child && !c->stopped) return false;
            return true;
        }
    }
    return true;
}

void RoutineScheduler::Resume(bool fixedStep) {
    const size_t n = entries_.size();  // routines started during the pass wait for the next one
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running) continue;
        Component* owner = e.owner.Get();
        // Only the object's activity is tested, not the component's enabled flag, so routines of a
        // disabled component keep running.
        if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
            Finish(e);
            continue;
        }
        if (!Ready(e, fixedStep)) continue;
        // A child's entry comes after its parent's, so a parent whose child ends in this pass
        // resumes on the next non-fixed one.
        if (Step(*entries_[i])) Finish(*entries_[i]);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (current_) return;  // never while a routine is on the stack
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; }),
                   entries_.end());
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += !e->stopped;
    return n;
}

}  // namespace eng
