#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class CarController;
class RespawnHint;
class Scene;
class WrongWayWarning;

/// One player's area of the race overlay for the cues about their car (the wrong-way sign,
/// the respawn hint). Once the race is set up it hands them the player's car and covers the
/// player's view, their half of a split screen; for a slot a bot drives, or no car, it hides.
class PlayerCues : public Component {
public:
    /// 1 or 2.
    int player = 1;
    Ref<WrongWayWarning> wrongWay;
    Ref<RespawnHint> respawnHint;

    void onFrame() override;

    /// The car of player 1 or 2 when a human drives it and the race is set up; else null.
    static CarController* humanCar(Scene& scene, int player);
};
