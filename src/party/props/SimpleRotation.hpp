#pragma once
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class GameObject;

/// Spins its object about the world axes; with `populatebool` (switched on by the lobby)
/// it also swings `populatetransform` back and forth about the world x axis.
class SimpleRotation : public Component {
public:
    bool right = false;                  ///< swing direction: + when set, − otherwise
    Ref<GameObject> populatetransform;   ///< the swinging object
    int speed = 10;                      ///< degrees per second per unit of `dir`
    Vec3 dir{0, 1, 0};
    bool populatebool = false;

    void onFrame() override;
};
