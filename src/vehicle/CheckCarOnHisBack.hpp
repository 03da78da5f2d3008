#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Routine.hpp"

class BoxCollider;
class CarController;
class Collider;

/// On-back detector: a box trigger on the car's roof that only the ground can reach when
/// the car lies on its back. Touching anything for 2 s asks the car for a respawn.
class CheckCarOnHisBack : public Component {
public:
    static constexpr const char* kTimer = "CarOnBackTimer";
    static constexpr float kSeconds = 2;

    Ref<CarController> carController; ///< the car it watches
    Ref<BoxCollider> boxCollider;     ///< this object's box trigger, taken at start

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    /// Any collider leaving the box stops every running timer.
    void onTriggerExit(Collider& other) override;

private:
    Routine CarOnBackTimer();
};
