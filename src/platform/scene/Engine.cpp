/*
 * Turns clock time into frames of the game. frame() reads the clock and runs either one tick of
 * that length or the fixed ticks that have come due; each tick updates the shared Time::state()
 * before it calls the services and the scene. tick() and endTick() are separate so that render()
 * can come between them. Two accumulators carry unused time forward, one from the clock to fixed
 * ticks and one from ticks to physics steps.
 */
#include "platform/scene/Engine.hpp"

namespace {
Engine* g_current = nullptr;
// Raised before use, so the first engine gets serial 1 and never matches the 0 that findSystem()
// starts its cache with.
std::uint64_t g_engines = 0;
}

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), scene_(std::make_unique<Scene>("Empty")), scenes_(*this), serial_(++g_engines) {
    g_current = this;
    Time::state() = {};
}

Engine::~Engine() {
    // Services hear of the unloading first, and the scene dies before them, so onDestroy hooks can
    // still reach the services and Engine::current().
    for (auto& s : systems_) s->sceneUnloading(*scene_);
    scene_.reset();
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() { return *g_current; }
bool Engine::exists() { return g_current != nullptr; }

void Engine::frame() {
    const double dt = clock_->nextFrame();
    if (fixedTick_ <= 0) {
        tick(dt);
        render();
        endTick();
        return;
    }
    tickAccumulator_ += dt;
    int due = 0;
    // The 1e-9 absorbs rounding in the sum. With a tick of 0.02 and 0.05 accumulated, two ticks
    // are due and 0.01 stays for the next frame.
    for (; tickAccumulator_ >= fixedTick_ - 1e-9 && due < maxStepsPerFrame; ++due) tickAccumulator_ -= fixedTick_;
    if (tickAccumulator_ >= fixedTick_) tickAccumulator_ = 0; // a stalled frame drops its backlog
    // The picture shows the last tick, drawn before that tick's end-of-frame waits.
    for (int i = 0; i < due; ++i) {
        tick(fixedTick_);
        if (i + 1 == due) render();
        endTick();
    }
    if (due == 0) render();
}

void Engine::tick(double dt) {
    Time::State& ts = Time::state();
    ts.frames++;
    ts.frameDelta = static_cast<float>(dt);
    ts.gameTime += dt;
    ts.realTime = clock_->realElapsed();

    // By index: a service's hook (the UI's click handlers) may ask for a new service.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame(dt);
    scene_->runStarts();

    accumulator_ += dt;
    int steps = 0;
    constexpr double h = Time::kStep;
    // A tick of 2.5 h runs two steps and leaves 0.5 h; a tick shorter than h may run none.
    while (accumulator_ >= h - 1e-9 && steps < maxStepsPerFrame) {
        ts.inStep = true;
        scene_->runStarts();
        scene_->step();
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterStep(Time::kStep);
        ts.inStep = false;
        accumulator_ -= h;
        ++steps;
    }
    if (accumulator_ >= h) accumulator_ = 0; // a stalled frame drops its backlog

    scene_->runStarts();
    scene_->frame();
    scene_->routines(false);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterFrame(ts.frameDelta);
    scene_->lateFrame();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterLateFrame();
}

void Engine::endTick() {
    scene_->routines(true);
    scene_->collectDestroyed(Time::state().gameTime);
    scenes_.endOfFrame();
}

void Engine::render() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
}

void Engine::runFrames(int n) {
    for (int i = 0; i < n && !quit_; ++i) frame();
}

bool Engine::runUntil(const std::function<bool()>& pred, long maxFrames) {
    for (long i = 0; i < maxFrames && !quit_; ++i) {
        if (pred()) return true;
        frame();
    }
    // Tested once more after the last frame, so a predicate that this frame made true still
    // counts, as it does when maxFrames is 0.
    return pred();
}

void Engine::replaceScene(std::unique_ptr<Scene> next) {
    for (auto& s : systems_) s->sceneUnloading(*scene_);
    scene_->movePersistentTo(*next);
    std::unique_ptr<Scene> old = std::move(scene_);
    // The new scene is in place before the old one is destroyed, so onDestroy hooks that ask the
    // engine for its scene get the new one.
    scene_ = std::move(next);
    old.reset();
    // Each scene's physics steps fall on the same ticks whatever ran before it.
    accumulator_ = 0;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneLoading(*scene_);
}
