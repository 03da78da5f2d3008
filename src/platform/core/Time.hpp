#pragma once
#include <cstdint>

/// Game clock. Frame time inside a physics step reads the step time.
class Time {
public:
    static constexpr float kStep = 0.02f;
    /// Seconds of the current frame (the step time while a physics step runs).
    static float frame();
    static float step() { return kStep; }
    /// Game seconds since start.
    static double now();
    /// Real seconds since start, unaffected by pause or a fixed clock.
    static double real();
    static std::uint64_t frameCount();
    static bool inStep();

    struct State {
        float frameDelta = 0;
        double gameTime = 0;
        double realTime = 0;
        std::uint64_t frames = 0;
        bool inStep = false;
    };
    static State& state();
};

/// Where frame durations come from: real time, or a fixed step for reproducible runs.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the previous call (the first call returns the nominal frame).
    virtual double nextFrame() = 0;
    /// Real seconds since this clock was made.
    virtual double realElapsed() = 0;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(double frameSeconds = 1.0 / 60.0) : dt_(frameSeconds) {}
    double nextFrame() override { elapsed_ += dt_; return dt_; }
    double realElapsed() override { return elapsed_; }
    void setFrame(double s) { dt_ = s; }

private:
    double dt_;
    double elapsed_ = 0;
};

class RealClock : public Clock {
public:
    RealClock();
    double nextFrame() override;
    double realElapsed() override;

private:
    double start_;
    double last_;
    bool first_ = true;
};
