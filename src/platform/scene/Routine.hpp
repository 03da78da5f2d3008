#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

/// What a suspended routine waits for. Checked once per frame by the routine pass
/// (end-of-frame waits in the end-of-frame pass); never satisfied in the frame it was set.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, While, EndOfFrame, Child };
    Kind kind = Kind::None;
    double until = 0; ///< absolute game or real time for the timed kinds
    std::function<bool()> predicate;
    std::uint64_t setOnFrame = 0;
};

/// A resumable timed sequence (C++20 coroutine) owned by a component.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { destroy(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    /// Advances a coroutine whose wait is over (nested children first).
    static bool stepHandle(Handle h, bool endOfFramePass);
    /// Runs until the next wait (the first call runs the routine's opening part).
    void resume();
    /// Whether the current wait is over; `endOfFramePass` selects which waits may finish.
    bool ready(bool endOfFramePass) const;
    /// Advances if its wait is over; true while the routine still runs.
    bool step(bool endOfFramePass);

    /// Awaiting a routine from another runs it as a nested step.
    bool await_ready() const noexcept { return done(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> parent);
    void await_resume() const noexcept {}

private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace RoutineClock {
double gameNow();
double realNow();
std::uint64_t frame();
} // namespace RoutineClock

/// Awaitable that records a wait in the awaiting routine's promise.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        wait.setOnFrame = RoutineClock::frame();
        h.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};

template <class P>
bool Routine::await_suspend(std::coroutine_handle<P> parent) {
    // The child runs its opening part right away, as a nested routine does.
    h_.resume();
    if (h_.done()) return false;
    parent.promise().child = std::exchange(h_, {}); // the parent promise owns it now
    RoutineWait w;
    w.kind = RoutineWait::Kind::Child;
    w.setOnFrame = RoutineClock::frame();
    parent.promise().wait = std::move(w);
    return true;
}

WaitAwaiter nextFrame();
WaitAwaiter seconds(double s);
WaitAwaiter realSeconds(double s);
WaitAwaiter until(std::function<bool()> pred);
WaitAwaiter whileTrue(std::function<bool()> pred);
WaitAwaiter endOfFrame();
