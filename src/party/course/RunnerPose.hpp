#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class GameObject;
class Rigidbody;

/// Swings the character's arms and legs with its running speed, and spreads the arms
/// while it is in the air, so the figure reads as running from the chase camera.
class RunnerPose : public Component {
public:
    Ref<Rigidbody> body;
    Ref<GameObject> leftArm, rightArm, leftLeg, rightLeg; ///< pivots at the shoulders and hips
    float strideRate = 1.6f;  ///< swing phase per unit of distance run (radians)
    float fullSwing = 50;     ///< degrees at a full run
    float fullSpeed = 8;      ///< units/s that count as a full run
    float phase = 0;

    void onFrame() override;
};
