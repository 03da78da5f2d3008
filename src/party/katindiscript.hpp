#pragma once
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class AudioSource;
class CarAI;
class CarController;
class GameObject;

/// Trigger volume between two floors of the hexagon level: counts the cars falling
/// through, opens the way for the player and removes a level piece after the tenth car.
/// A car counts once, however many of its colliders pass and however often.
class katindiscript : public Component {
public:
    Ref<AudioSource> fallsound;
    int setactiveint = 0; ///< cars counted so far
    Ref<GameObject> levelyoket;
    Ref<CarAI> caraiscript; ///< bot component of the last car seen
    Ref<GameObject> floordus;

    /// Plays the fall sound.
    void oynatfall();
    void onTriggerEnter(Collider& other) override;

private:
    std::vector<Ref<CarController>> counted_;
};
