#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class GameObject;

/// Third-person rig of the obstacle course: the rig follows `target`, turns with the mouse
/// (yaw on the rig, tilt on `pivot`), and the camera, a child of the pivot, is pulled in
/// front of anything tagged "Wall" between it and the pivot. A pad's right stick turns it too.
class CameraManager : public Component {
public:
    float followSpeed = 3;       ///< position follow rate (per second)
    float mouseSpeed = 2;        ///< degrees per unit of mouse axis
    float padLookScale = 1.5f;   ///< mouse-axis units per step at full right-stick deflection
    float cameraDist = 3;        ///< wanted distance behind the pivot (units)
    Ref<GameObject> target;      ///< the followed character
    Ref<GameObject> pivot;       ///< parent of the camera
    Ref<GameObject> camTrans;    ///< the camera
    float turnSmoothing = 0.1f;  ///< smoothing time of the mouse input (s); 0 or less: none
    float minAngle = -35, maxAngle = 35; ///< tilt limits (degrees)
    float smoothX = 0, smoothY = 0;
    float smoothXvelocity = 0, smoothYvelocity = 0;
    float lookAngle = 0;         ///< rig yaw (degrees)
    float tiltAngle = 0;         ///< pivot pitch (degrees)

    /// The rig made last.
    static CameraManager* singleton;

    /// Finds the camera and its pivot again.
    void Init();
    void FollowTarget(float d);
    void HandleRotations(float d, float v, float h, float targetSpeed);

    void onCreate() override;
    void onStep() override;
    void onLateFrame() override;
    void onDestroy() override;
};
