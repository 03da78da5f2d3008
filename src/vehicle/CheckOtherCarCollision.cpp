/*
 * Slides a car's steering target sideways in its parent's space.
 */
#include "vehicle/CheckOtherCarCollision.hpp"
#include "platform/scene/GameObject.hpp"

void CheckOtherCarCollision::ChangeCarTargetPosition(float NewPosX) {
    if (GameObject* t = CarTarget.get()) t->transform.localPosition = Vec3{NewPosX, 0, 0};
}
