#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class GameObject;

/// Lets another car's bot move this car's steering target sideways, so two cars that
/// drive side by side separate.
class CheckOtherCarCollision : public Component {
public:
    Ref<GameObject> CarTarget; ///< the car's steering target

    /// Puts the steering target at local (NewPosX, 0, 0).
    void ChangeCarTargetPosition(float NewPosX);
};
