#pragma once
#include "platform/core/Object.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/Component.hpp"

class CarController;
class GameObject;

/// Front sensor of a car: driving forward into something solid right ahead (a wall, the
/// back of another car) bleeds speed instead of grinding on at full thrust.
class SlowDownCar : public Component {
public:
    Ref<GameObject> refObj;         ///< ray origin, looking along its forward axis; this object by default
    Ref<CarController> carControl;  ///< the car this sensor sits on
    float rayDistance = 0.2f;
    float force = -0.02f;           ///< velocity change per physics step, as a fraction of the velocity
    int myLayer = Physics::kDefaultRaycastLayers;

    /// Steps between two looks for a car ahead while none was there.
    static constexpr int kCarCheckSteps = 4;

    void onStart() override;
    void onStep() override;

private:
    bool carAhead_ = false;
    int sinceCarCheck_ = 0;
};
