#include "ai/AiSensorKit.hpp"
#include <string>
#include "ai/CarAI.hpp"
#include "ai/raycontrol.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/Scene.hpp"

void AiSensorKit::fit(CarAI& bot) const {
    GameObject& car = bot.gameObject();
    // Each change of the layer table makes the world re-filter every object: set it once. A
    // car left on the default layer shares it with the walls, which its sensors must meet.
    for (int other : {car.layer, kSensorLayer})
        if (other != 0 && !sensors.empty() && !Physics::getIgnoreLayerCollision(kSensorLayer, other))
            Physics::ignoreLayerCollision(kSensorLayer, other, true);
    for (const AiVolumeData::Sensor& s : sensors) {
        GameObject& obj = car.scene().create("Sensor_" + std::to_string(s.whatray), &car.transform);
        obj.layer = kSensorLayer;
        obj.transform.localPosition = s.center;
        auto* box = obj.add<BoxCollider>();
        box->isTrigger = true;
        box->size = s.size;
        auto* sensor = obj.add<raycontrol>();
        sensor->whatray = s.whatray;
        sensor->carai_script = &bot;
    }
}
