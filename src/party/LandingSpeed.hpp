#pragma once
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class CarController;
class Rigidbody;

/// Lets a car that drops through a hole land on the floor below at the speed it had when it
/// left the floor above. The speed cap holds the whole velocity, so on the way down the fall
/// takes the car's forward speed away; landing at a crawl, it would still stand on its
/// landing tile when the tile goes 0.6 s later and drop straight through every floor. On the
/// way down it also turns the car's wheels back toward the floor.
class LandingSpeed : public Component {
public:
    /// Time in the air after which touching down counts as a landing, seconds: shorter
    /// hops (a bump, a tile edge) keep what the drive model left them.
    static constexpr float kAirborneSeconds = 0.3f;

    /// How fast the remembered speed follows a slowing car, units per second per second.
    static constexpr float kSpeedFade = 3;

    /// How briskly a car in the air turns its wheels back down, per second.
    static constexpr float kLevelRate = 8;
    /// Sinking faster than this, units per second, a car in the air is falling.
    static constexpr float kFallingSpeed = 0.5f;

    void onStep() override;

private:
    struct Track {
        Ref<CarController> car;
        float speed = 0;    ///< ground speed of its last moments on the ground
        float airborne = 0; ///< seconds without a wheel on the ground
    };
    void follow(Track& t, float h);
    static void level(const CarController& car, Rigidbody& rb);
    std::vector<Track> tracks_;
};
