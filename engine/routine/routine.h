// Resumable routines on C++20 coroutines. A routine is a function returning `Routine` that co_awaits waits:
//   co_await WaitForSeconds(1.5f);        game time (follows the time scale; never ends while it is 0)
//   co_await WaitForSecondsRealtime(1);   unscaled time
//   co_await WaitUntil([&] { ... });      checked once per frame, after the update hooks
//   co_await NextFrame();
//   co_await WaitForFixedUpdate();        resumes after the next fixed step
//   co_await OtherRoutine();              runs it to its end first
// Routines are started on a component (Component::StartRoutine) and belong to it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

enum class WaitKind { None, Seconds, Realtime, Until, NextFrame, FixedStep, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double duration = 0;  // for Seconds / Realtime; the scheduler turns it into `until` on suspension
    double until = 0;
    std::function<bool()> predicate;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  // set while awaiting a nested routine

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it as a child: its first step runs at once, the parent waits for its end.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

// Shared by a running routine and the handles to it.
struct RoutineState {
    uint64_t id = 0;
    bool done = false;
};

// Refers to a started routine. Empty when the routine ended in its first step (or was never started); like a
// reference kept by its owner it stays non-empty after the routine ends, until Reset. IsRunning() tells.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const { return state_ && !state_->done; }
    bool empty() const { return !state_; }
    explicit operator bool() const { return state_ != nullptr; }
    void Reset() { state_.reset(); }
    uint64_t id() const { return state_ ? state_->id : 0; }

  private:
    std::shared_ptr<RoutineState> state_;
};
namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter WaitForSeconds(double seconds);
detail::WaitAwaiter WaitForSecondsRealtime(double seconds);
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter WaitForFixedUpdate();

}  // namespace eng
