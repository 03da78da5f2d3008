#include "ai/AiSensorKit.hpp"
#include <string>
#include "ai/CarAI.hpp"
#include "ai/raycontrol.hpp"
#include "platform/Collider.hpp"
#include "platform/Scene.hpp"

void AiSensorKit::fit(CarAI& bot) const {
    GameObject& car = bot.gameObject();
    for (const AiVolumeData::Sensor& s : sensors) {
        GameObject& obj = car.scene().create("Sensor_" + std::to_string(s.whatray), &car.transform);
        obj.layer = car.layer;
        obj.transform.localPosition = s.center;
        auto* box = obj.add<BoxCollider>();
        box->isTrigger = true;
        box->size = s.size;
        auto* sensor = obj.add<raycontrol>();
        sensor->whatray = s.whatray;
        sensor->carai_script = &bot;
    }
}
