/*
 * Searches from the entering object up through its parents for the character, which then returns
 * to its own checkpoint.
 */
#include "party/course/KillZone.hpp"
#include "party/course/CharacterControls.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"

void KillZone::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (auto* character = other.gameObject().getInParent<CharacterControls>()) character->LoadCheckPoint();
}
