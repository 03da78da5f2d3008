/*
 * Gives a component its named coroutines and delayed calls. startRoutine and invoke store the work
 * and list the component with its scene; stepRoutines then advances the routines and runs the
 * calls that are due. Stopping only marks a routine, and the next stepRoutines removes it.
 */
#include "platform/scene/Component.hpp"
#include "platform/scene/Scene.hpp"
#include <algorithm>
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform; }

bool Component::isActiveAndEnabled() const {
    return enabled && !destroyed_ && owner_->activeInHierarchy();
}

void Component::startRoutine(std::string name, Routine routine) {
    // The handle is taken before the move and used for the resume, since the opening part may
    // start routines and reallocate routines_.
    Routine::Handle h = routine.handle();
    routines_.push_back({std::move(name), std::move(routine)});
    listForRoutines();
    // The opening part runs now; it may itself start or stop routines.
    if (h) h.resume();
}

void Component::stopRoutine(const std::string& name) {
    for (auto& r : routines_)
        if (r.name == name) r.cancelled = true;
}

void Component::stopAllRoutines() {
    for (auto& r : routines_) r.cancelled = true;
}

bool Component::isRoutineRunning(const std::string& name) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const NamedRoutine& r) {
        return r.name == name && !r.cancelled && !r.routine.done();
    });
}

void Component::invoke(std::string name, double delay, std::function<void()> fn) {
    // Stores an absolute time: a delay of 2 at time 10 is due at 12 and runs in the first eligible
    // pass from then on.
    invokes_.push_back({std::move(name), Time::now() + delay, std::move(fn)});
    listForRoutines();
}

void Component::listForRoutines() {
    // The flag avoids listing a component twice; without an owner there is no scene to list it
    // with.
    if (owner_ && !routineListed_) owner_->scene().listRoutineOwner(*this);
}

void Component::cancelInvoke(const std::string& name) {
    std::erase_if(invokes_, [&](const DelayedCall& c) { return c.name == name; });
}

bool Component::isInvoking(const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const DelayedCall& c) { return c.name == name; });
}

void Component::stepRoutines(bool endPass) {
    if (!owner_->activeInHierarchy()) stopAllRoutines(); // a deactivated object stops its routines
    // Routines started during this pass are appended and first stepped next frame; a
    // stopped routine is only marked, because it may be the one running right now.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].cancelled) continue;
        Routine::Handle h = routines_[i].routine.handle();
        if (!h || h.done()) continue;
        Routine::stepHandle(h, endPass);
    }
    std::erase_if(routines_, [](const NamedRoutine& r) { return r.cancelled || r.routine.done(); });
    // Delayed calls run outside the end pass. On an inactive object they stay pending, and overdue
    // ones run once it is active again.
    if (endPass || invokes_.empty() || !owner_->activeInHierarchy()) return;
    double now = Time::now();
    // Due calls leave invokes_ before any of them runs, so a callback may call invoke or
    // cancelInvoke without disturbing this loop.
    std::vector<DelayedCall> due;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = invokes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& c : due) c.fn();
}
