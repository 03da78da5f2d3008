#include "party/course/Bounce.hpp"
#include "party/course/CharacterControls.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/scene/GameObject.hpp"

void Bounce::onCollisionBegin(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("Player")) return;
    if (collision.contacts.empty()) return;
    auto* character = collision.gameObject->getInParent<CharacterControls>();
    if (!character) return;
    // The normal points from the character toward the bumper: the push goes the other way.
    hitDir = collision.contacts.front().normal;
    character->HitPlayer(-hitDir * force, stunTime);
}
