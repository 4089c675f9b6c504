#pragma once
// Routines: timed sequences written as C++20 coroutines. A routine runs at once up to its first
// wait and then resumes on the frame loop: after Update for time and frame waits, after the fixed
// steps for FixedStep(), at the end of the frame for EndOfFrame(). A routine ends when its
// behaviour's object is deactivated or destroyed, or when it is stopped.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace platform {

class Behaviour;
struct RoutineState;
using RoutineHandle = std::shared_ptr<RoutineState>;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, FixedStep, Until, Routine };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // Seconds: resume when Time::time reaches this
    long long frame = 0;              // NextFrame: frame of the suspension
    std::function<bool()> predicate;  // Until
    RoutineHandle child;              // Routine
    long long seq = 0;                // order of suspension; a pass resumes only earlier suspensions
};

// Counts suspensions so that a routine that waits again during a resume pass is not resumed
// twice in that pass.
inline long long g_routineSuspendSeq = 0;

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr exception;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

// One running routine, owned by the scheduler and by its behaviour. The scheduler resumes
// routines in the order they were started.
struct RoutineState {
    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    // A routine still waiting when its last owner goes (a program ending with a scene loaded)
    // takes its frame with it.
    ~RoutineState() {
        if (handle) handle.destroy();
    }

    Routine::Handle handle;
    Behaviour* owner = nullptr;
    std::string name;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        state.seq = ++g_routineSuspendSeq;
        h.promise().wait = std::move(state);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits. Each is used as `co_await WaitSeconds(1);`.
detail::WaitAwaiter WaitSeconds(double seconds);
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter EndOfFrame();
detail::WaitAwaiter FixedStep();
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);

// `co_await handle` waits until that routine has ended (it may already have).
inline detail::WaitAwaiter operator co_await(const RoutineHandle& child) {
    WaitState w;
    w.kind = WaitKind::Routine;
    w.child = child;
    return detail::WaitAwaiter{std::move(w)};
}

}  // namespace platform
