#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Routine.hpp"

class GameObject;
class Transform;
class Collider;
struct Collision;

/// Behaviour attached to a game object. The scene calls the hooks; see the frame order
/// in Engine. Routines and delayed calls belong to the component and die with it.
class Component : public Object {
public:
    ~Component() override;

    bool enabled = true;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    /// Enabled and on an object that is active through all its parents.
    bool isActiveAndEnabled() const;

    virtual void onCreate() {}
    virtual void onStart() {}
    // A hook left as it is here marks itself, so that the scene stops calling it; an
    // override must therefore never call these base versions.
    virtual void onStep() { skips_ |= kSkipStep; }
    virtual void onFrame() { skips_ |= kSkipFrame; }
    virtual void onLateFrame() { skips_ |= kSkipLateFrame; }
    virtual void onCollisionBegin(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onDestroy() {}

    /// Starts a routine under a name and runs its opening part at once.
    void startRoutine(std::string name, Routine routine);
    void startRoutine(Routine routine) { startRoutine({}, std::move(routine)); }
    void stopRoutine(const std::string& name);
    void stopAllRoutines();
    bool isRoutineRunning(const std::string& name) const;
    bool hasRoutines() const { return !routines_.empty(); }

    /// Calls `fn` once after `delay` game seconds, unless cancelled by name first.
    void invoke(std::string name, double delay, std::function<void()> fn);
    void cancelInvoke(const std::string& name);
    void cancelAllInvokes() { invokes_.clear(); }
    bool isInvoking(const std::string& name) const;

    bool started() const { return started_; }

    /// Routine and delayed-call pass of one frame (called by the scene).
    void stepRoutines(bool endOfFramePass);

private:
    friend class GameObject;
    friend class Scene;
    struct NamedRoutine {
        std::string name;
        Routine routine;
        bool cancelled = false;
    };
    struct DelayedCall {
        std::string name;
        double due;
        std::function<void()> fn;
    };
    static constexpr unsigned char kSkipStep = 1, kSkipFrame = 2, kSkipLateFrame = 4;
    /// Puts it on its scene's list of components with routines or delayed calls.
    void listForRoutines();

    GameObject* owner_ = nullptr;
    std::uint64_t serial_ = 0;   ///< creation order within its scene
    unsigned char skips_ = 0; ///< hooks found not overridden
    bool routineListed_ = false;
    bool startListed_ = false; ///< on the scene's list of components to start
    bool started_ = false;
    bool created_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false; ///< goes at the end of this frame
    std::vector<NamedRoutine> routines_;
    std::vector<DelayedCall> invokes_;
};
