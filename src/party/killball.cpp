/*
 * Destroys its own object, not the zone, on entering a trigger tagged "RespawnZone".
 */
#include "party/killball.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

void killball::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "RespawnZone") gameObject().scene().destroy(&gameObject());
}
