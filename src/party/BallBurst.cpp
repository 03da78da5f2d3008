/*
 * Clones the effect, overwrites the clone's own local scale and schedules its destruction at once,
 * so callers have nothing to clean up.
 */
#include "party/BallBurst.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

void BallBurst::show(Scene& scene, const Template& effect, const GameObject& at, float scale) {
    if (!effect) return;
    GameObject& burst = scene.instantiate(effect, at.transform.position(), at.transform.rotation());
    burst.transform.localScale = Vec3{scale};
    scene.destroy(&burst, kLifetime);
}
