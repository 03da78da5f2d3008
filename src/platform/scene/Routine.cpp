/*
 * Decides when a suspended routine may go on, and resumes it. The wait functions build awaiters
 * whose wait ends up in the routine's promise; waitReady() judges that wait against the clocks,
 * and stepHandle() resumes the innermost routine whose wait is over.
 */
#include "platform/scene/Routine.hpp"
#include "platform/core/Time.hpp"

namespace RoutineClock {
double gameNow() { return Time::now(); }
double realNow() { return Time::real(); }
std::uint64_t frame() { return Time::frameCount(); }
} // namespace RoutineClock

void Routine::resume() {
    if (!done()) h_.resume();
}

static bool waitReady(Routine::promise_type& p, bool endPass) {
    const RoutineWait& w = p.wait;
    using K = RoutineWait::Kind;
    if (w.kind == K::EndOfFrame) return endPass;
    if (endPass) return false;
    if (w.kind == K::Child) return false; // handled by stepping the child
    // Holds back a wait set in this same frame, so even seconds(0) resumes in a later frame at the
    // earliest.
    if (RoutineClock::frame() <= w.setOnFrame) return false;
    switch (w.kind) {
    case K::None:
    case K::NextFrame: return true;
    case K::GameSeconds: return RoutineClock::gameNow() >= w.until;
    case K::RealSeconds: return RoutineClock::realNow() >= w.until;
    case K::Until: return w.predicate();
    case K::While: return !w.predicate();
    default: return true;
    }
}

// Steps a coroutine frame: nested children first, then its own wait.
bool Routine::stepHandle(Routine::Handle h, bool endPass) {
    auto& p = h.promise();
    if (p.wait.kind == RoutineWait::Kind::Child) {
        if (p.child && !p.child.done()) {
            stepHandle(p.child, endPass);
            // A child that finishes lets its parent resume in the same pass, without a frame in
            // between.
            if (!p.child.done()) return true;
        }
        if (p.child) p.child.destroy();
        p.child = {};
        p.wait = {};
        h.resume();
        return !h.done();
    }
    if (!waitReady(p, endPass)) return true;
    // Cleared before resuming, because the coroutine may record its next wait while it runs.
    p.wait = {};
    h.resume();
    return !h.done();
}

bool Routine::ready(bool endPass) const {
    return !done() && waitReady(h_.promise(), endPass);
}

bool Routine::step(bool endPass) {
    if (done()) return false;
    return stepHandle(h_, endPass);
}

static WaitAwaiter waitFor(RoutineWait::Kind kind, double until = 0, std::function<bool()> pred = {}) {
    RoutineWait w;
    w.kind = kind;
    w.until = until;
    w.predicate = std::move(pred);
    return {std::move(w)};
}

WaitAwaiter nextFrame() { return waitFor(RoutineWait::Kind::NextFrame); }
// The deadline is absolute: seconds(2) called at game time 10 is over in the first normal pass at
// 12 or later.
WaitAwaiter seconds(double s) { return waitFor(RoutineWait::Kind::GameSeconds, Time::now() + s); }
WaitAwaiter realSeconds(double s) { return waitFor(RoutineWait::Kind::RealSeconds, Time::real() + s); }
WaitAwaiter until(std::function<bool()> pred) { return waitFor(RoutineWait::Kind::Until, 0, std::move(pred)); }
WaitAwaiter whileTrue(std::function<bool()> pred) { return waitFor(RoutineWait::Kind::While, 0, std::move(pred)); }
WaitAwaiter endOfFrame() { return waitFor(RoutineWait::Kind::EndOfFrame); }
