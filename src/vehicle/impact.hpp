#pragma once
#include "platform/core/Object.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Routine.hpp"

class AudioSource;
class CarAI;
class CarController;

/// What a collision between two cars does to this one: all grip gone for a moment and a
/// small push against its own direction of travel. A player's car that holds full speed
/// and starts to steer opens a ramming window: the car it hits then gets a bigger push and
/// a longer loss of grip. Times in seconds, pushes in units per second.
class impact : public Component {
public:
    static constexpr const char* kRecovery = "Recovery";

    Ref<AudioSource> audioSource; ///< the impact sound; the car's own impact sound by default
    Ref<CarController> carControl;
    Ref<CarAI> carAI; ///< set once the car's bot driver is found enabled
    float power = 0.5f;
    bool b_CheckBigImpactStep_One = false; ///< full speed held long enough
    bool b_CheckBigImpactStep_Two = false; ///< ramming window open
    float BigImpactGauge = 0;
    float TimeToEnableBigImpact = 0.5f;
    float TurnGauge = 0;
    float TimeToTurnBeforeImpact = 0.5f;
    float timerDisableAccelerationAndRotation = 0.25f; ///< length of the last loss of grip

    void onStart() override;
    /// The ramming window of a player's car.
    void onFrame() override;
    void onCollisionBegin(const Collision& collision) override;

private:
    Routine recovery();
};
