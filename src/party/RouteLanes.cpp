/*
 * Finds the look-ahead targets once at start, then shifts each one sideways late in every frame.
 */
#include "party/RouteLanes.hpp"
#include "ai/CarPathFollow.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

void RouteLanes::onStart() {
    targets_.clear();
    for (std::size_t i = 0; i < lanes.size(); ++i)
        targets_.emplace_back(gameObject().scene().find(CarPathFollow::targetName(static_cast<int>(i) + 1)));
}

void RouteLanes::onLateFrame() {
    // The offset is added to where the target stands now, so without a fresh placement each frame
    // it would pile up.
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (GameObject* target = targets_[i].get())
            target->transform.setPosition(target->transform.position() + target->transform.right() * lanes[i]);
}
