#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>
#include "platform/core/Time.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Subsystem.hpp"

/// Owns the active scene, the clock and the services, and runs the frame loop:
/// input poll → physics steps due (each: onStep of all, world step, contact and trigger
/// events) → onFrame → routines → onLateFrame → render → end-of-frame waits →
/// destruction → scene loads requested this frame.
class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<FixedClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this process (the most recently made one).
    static Engine& current();
    static bool exists();

    Scene& scene() { return *scene_; }
    SceneManager& scenes() { return scenes_; }
    void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

    /// The service of type T, made on first use.
    template <class T>
    T& system() {
        if (T* t = findSystem<T>()) return *t;
        systems_.push_back(std::make_unique<T>());
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* findSystem() {
        // Asked for many times a frame: the last answer is kept per type, for this engine
        // only (services stay until their engine goes).
        thread_local std::uint64_t engine = 0;
        thread_local T* found = nullptr;
        if (engine == serial_ && found) return found;
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                engine = serial_;
                found = t;
                return t;
            }
        return nullptr;
    }

    /// Runs one frame; with a fixed tick, the ticks due by the clock and one render.
    void frame();
    /// Simulates in whole ticks of `seconds` whatever the clock says: each frame() runs as
    /// many ticks (input poll, steps, frame hooks, routines) as the clock's time has made
    /// due, at most maxStepsPerFrame, then renders once. The game then sees the same
    /// sequence of frame times in a window as on a fixed clock of the same period, so
    /// nothing it does depends on how fast frames are drawn. 0: one frame per frame().
    void setFixedTick(double seconds) { fixedTick_ = seconds; }
    void runFrames(int n);
    /// Runs frames until `pred` holds or `maxFrames` ran; true when pred held.
    bool runUntil(const std::function<bool()>& pred, long maxFrames);

    /// Physics steps per frame are capped so a long frame cannot snowball.
    int maxStepsPerFrame = 8;

    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    /// Replaces the active scene at once (used by the scene manager).
    void replaceScene(std::unique_ptr<Scene> next);

private:
    /// One frame of the game of `dt` seconds up to onLateFrame; endTick() closes it (end-of-
    /// frame waits, destruction, scene loads), after render() when it is drawn.
    void tick(double dt);
    void endTick();
    void render();

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Scene> scene_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<Subsystem>> systems_;
    double accumulator_ = 0;
    double fixedTick_ = 0;
    double tickAccumulator_ = 0;
    bool quit_ = false;
    std::uint64_t serial_; ///< unique per engine made in this process
};
