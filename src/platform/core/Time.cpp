/*
 * Answers time queries from one shared state, which is advanced through state(). RealClock
 * measures frames on the steady clock, so changes to the system time do not disturb them.
 */
#include "platform/core/Time.hpp"
#include <chrono>

Time::State& Time::state() {
    static State s;
    return s;
}
float Time::frame() { return state().inStep ? kStep : state().frameDelta; }
double Time::now() { return state().gameTime; }
double Time::real() { return state().realTime; }
std::uint64_t Time::frameCount() { return state().frames; }
bool Time::inStep() { return state().inStep; }

static double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

RealClock::RealClock() : start_(monotonicSeconds()), last_(start_) {}

double RealClock::nextFrame() {
    double t = monotonicSeconds();
    // The first call has no earlier frame to measure from, so it reports 1/60 s.
    double dt = first_ ? 1.0 / 60.0 : t - last_;
    first_ = false;
    last_ = t;
    return dt;
}

double RealClock::realElapsed() { return monotonicSeconds() - start_; }
