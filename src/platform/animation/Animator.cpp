/*
 * A state machine over clips: each advance() either takes one transition or moves the current
 * state's clip on, never both. Transitions are tried in list order and the first usable one wins.
 * current_ is -1 until a state has been played.
 */
#include "platform/animation/Animator.hpp"
#include <cmath>
#include "platform/animation/AnimationSystem.hpp"
#include "platform/scene/Engine.hpp"

namespace {
// currentState() returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoState;
}

int Animator::find(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool Animator::play(const std::string& stateName) {
    int i = find(stateName);
    if (i < 0) return false;
    current_ = i;
    time_ = 0;
    states[static_cast<std::size_t>(i)].clip.sample(transform(), 0);
    return true;
}

const std::string& Animator::currentState() const {
    return current_ >= 0 ? states[static_cast<std::size_t>(current_)].name : kNoState;
}

bool Animator::stateFinished() const {
    if (current_ < 0) return false;
    const AnimationClip& c = states[static_cast<std::size_t>(current_)].clip;
    return c.wrap == AnimationClip::Wrap::Once && time_ >= c.duration();
}

void Animator::onCreate() { Engine::current().system<AnimationSystem>(); }

void Animator::onStart() {
    // A state already chosen through play() before the start is kept.
    if (current_ < 0 && !states.empty()) play(defaultState.empty() ? states.front().name : defaultState);
}

// One condition decides: a trigger name outranks a bool name, and with neither the transition
// waits for the clip to finish.
bool Animator::holds(const Transition& t) const {
    if (!t.trigger.empty()) return isTriggerSet(t.trigger);
    if (!t.boolName.empty()) return getBool(t.boolName) == t.boolValue;
    return stateFinished();
}

void Animator::advance(float seconds) {
    if (current_ < 0) return;
    for (const Transition& t : transitions) {
        // An empty source matches every state except the target itself; otherwise a bool that
        // stays true would restart the target each frame.
        bool fromHere = t.from.empty() ? t.to != currentState() : t.from == currentState();
        if (!fromHere || !holds(t) || find(t.to) < 0) continue;
        // The trigger is used up only here, after the target is known to exist, so a skipped
        // transition leaves it set.
        if (!t.trigger.empty()) resetTrigger(t.trigger);
        play(t.to);
        return; // the new state's clip starts next frame, from its first pose
    }
    const State& s = states[static_cast<std::size_t>(current_)];
    float length = s.clip.duration();
    time_ += seconds * s.speed;
    // Other clips stop at their length, which keeps the last pose and lets stateFinished() turn
    // true for a Once clip.
    if (s.clip.wrap == AnimationClip::Wrap::Loop && length > 0) time_ = std::fmod(time_, length);
    else time_ = std::min(time_, length);
    s.clip.sample(transform(), time_);
}
