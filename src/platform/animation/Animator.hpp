#pragma once
#include <map>
#include <string>
#include <vector>
#include "platform/animation/AnimationClip.hpp"
#include "platform/scene/Component.hpp"

/// A small state machine of clips: named triggers and bools move it between states, and
/// each state plays its clip from the start when entered. Advanced by the renderer service
/// after every onFrame and routine, so a trigger set in onFrame takes effect that frame.
class Animator : public Component {
public:
    struct State {
        std::string name;
        AnimationClip clip; ///< may be empty (an idle state that poses nothing)
        float speed = 1;
    };
    /// Taken when its condition holds in `from` (empty = from any state but `to` itself).
    /// Condition: the trigger is set, or the bool has the wanted value, or (neither given)
    /// the state's clip has played to its end.
    struct Transition {
        std::string from;
        std::string to;
        std::string trigger;
        std::string boolName;
        bool boolValue = true;
    };

    std::vector<State> states;
    std::vector<Transition> transitions;
    /// Entered when first active; empty means the first state.
    std::string defaultState;

    /// Sets a trigger; it stays set until a transition consumes it or it is reset.
    void setTrigger(const std::string& name) { triggers_[name] = true; }
    void resetTrigger(const std::string& name) { triggers_.erase(name); }
    bool isTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const;
    /// Enters a state at once and plays its clip from the start; false for an unknown name.
    bool play(const std::string& stateName);

    const std::string& currentState() const;
    /// Seconds since the current state was entered (scaled by its speed).
    float stateTime() const { return time_; }
    /// The current state's clip has reached its end (a looping clip never does).
    bool stateFinished() const;

    void onCreate() override;
    void onStart() override;
    /// Takes at most one transition, then moves the current clip on by `seconds`.
    void advance(float seconds);

private:
    int find(const std::string& name) const;
    bool holds(const Transition& t) const;
    std::map<std::string, bool> triggers_;
    std::map<std::string, bool> bools_;
    int current_ = -1;
    float time_ = 0;
};
