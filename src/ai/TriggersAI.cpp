#include "ai/TriggersAI.hpp"
#include <algorithm>
#include "ai/CarAI.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"
#include "vehicle/CarController.hpp"

void TriggersAI::InitTriggersAI(const std::vector<Ref<CarController>>& cars) {
    for (const Ref<CarController>& car : cars)
        if (CarController* c = car.get()) l_Cars.emplace_back(c->gameObject().get<CarAI>());
}

void TriggersAI::onTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    if (!entering.compareTag("Car")) return;
    // One draw per entry event, shared by every slot.
    const int r = Random::range(0, 101);
    // A slot needs all three of its values; a shorter list leaves the slots past it alone.
    const std::size_t slots = std::min({l_Cars.size(), l_allowRandomValue.size(), l_targetsValues.size(),
                                        successRate_BestTargetPos.size()});
    for (std::size_t i = 0; i < slots; ++i) {
        CarAI* bot = l_Cars[i].get();
        if (!bot || &bot->gameObject() != &entering || !bot->enabled) continue;
        if (r > successRate_BestTargetPos[i]) continue;
        bot->allowRandomValues = l_allowRandomValue[i];
        if (GameObject* target = bot->Target.get()) target->transform.localPosition = Vec3{l_targetsValues[i], 0, 0};
    }
}
