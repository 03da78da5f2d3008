/*
 * Reports a tagged collider entering the trigger to the bot, as a distance on one side, and does
 * nothing without a bot.
 */
#include "ai/raycontrol.hpp"
#include "ai/CarAI.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"

void raycontrol::onTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    if (!entering.compareTag("obstacle") && !entering.compareTag("Wall")) return;
    CarAI* bot = carai_script.get();
    if (!bot) return;
    // The bounds point nearest this sensor is used, though the distance starts at the bot's ray
    // origin.
    const Vec3 p = other.closestPointOnBounds(transform().position());
    switch (whatray) {
    case 1:
    case 4: bot->TakeSensorReport("Left", Math::distance(p, bot->PosLeft)); break;
    case 2:
    case 3: bot->TakeSensorReport("Right", Math::distance(p, bot->PosRight)); break;
    default: break;
    }
}
