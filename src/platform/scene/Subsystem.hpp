#pragma once

class Scene;

/// An engine service with its own moments in the frame (physics, audio, UI, render...).
/// Hooks run in the order the services were first asked for.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// First in the frame (the input poll is one such service), before the physics steps.
    virtual void beginFrame(double /*frameSeconds*/) {}
    /// After every component's onStep: advance the world, deliver its events.
    virtual void afterStep(float /*stepSeconds*/) {}
    /// After onFrame and the routine pass, before onLateFrame.
    virtual void afterFrame(float /*frameSeconds*/) {}
    /// After onLateFrame.
    virtual void afterLateFrame() {}
    virtual void render() {}
    /// A scene is about to be replaced; drop what belongs to its objects.
    virtual void sceneUnloading(Scene&) {}
    /// A new scene has taken the place of the old one, before its recipe builds it.
    virtual void sceneLoading(Scene&) {}
};
