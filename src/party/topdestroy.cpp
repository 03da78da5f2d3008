/*
 * Bursts the ball on contact with an object tagged Car. The effect is shown before the destroy
 * call because the ball itself may be the place it shows at.
 */
#include "party/topdestroy.hpp"
#include "party/BallBurst.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

void topdestroy::onCollisionBegin(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->tag != "Car" || burst_) return;
    burst_ = true;
    Scene& scene = gameObject().scene();
    BallBurst::show(scene, particlepos, particle ? *particle : gameObject(), 1.0f);
    scene.destroy(&gameObject());
}
