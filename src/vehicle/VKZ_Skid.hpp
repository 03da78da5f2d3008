#pragma once
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Template.hpp"

class AudioSource;
class CarAI;
class CarController;
class GameObject;

/// Skid marks: while the car's skid sound plays, a trail hangs under each wheel and is
/// left lying on the road when its wheel leaves the ground or the sound stops. A bot's
/// skid sound plays while it reels from an impact. Nothing is laid when no frame is drawn. Lengths in world units.
class VKZ_Skid : public Component {
public:
    bool Auto = true;            ///< set up from the car at start
    float rayDistance = 0.3f;    ///< length of the wheel rays; the car's SpringHeight when Auto
    float OffsetYPosition = 0.16f; ///< height of a new trail above the wheel ray's end
    Ref<AudioSource> carSkidSound; ///< on the child "a_Skid"; its mute state switches the marks
    Template ObjTrail;             ///< the trail cloned under a wheel
    bool lastFrameSkid = false;    ///< the skid sound was muted in the previous step
    std::vector<Ref<GameObject>> Grp_Wheels;       ///< the parent of each wheel pivot
    std::vector<Ref<GameObject>> listCurrentTrail; ///< the trail under each wheel, or none
    Ref<CarController> carController;
    Ref<CarAI> carAI;
    Ref<GameObject> Front_Ray; ///< front ground probe, the child "Front_Ray_SlowCar" if any

    void onStart() override;
    void onStep() override;

private:
    void startTrails();
    void leaveTrail(std::size_t wheel);
    bool anyTrail() const;

    bool shown_ = true; ///< frames are drawn: headless the marks, which nobody sees, are never laid
};
