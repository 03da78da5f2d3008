#pragma once
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class CarAI;
class CarController;

/// A trigger volume across the road (tagged "TriggerAI") that shifts the bots' line:
/// when a bot drives through, it may, per car slot and with a set chance, switch the
/// bot's random-value permission and move its steering target sideways.
class TriggersAI : public Component {
public:
    /// Bot drivers by car slot (slot i = player number - 1), filled by InitTriggersAI.
    std::vector<Ref<CarAI>> l_Cars;
    /// Per slot: what the bot's allowRandomValues becomes. Slots at or beyond its length
    /// are never touched.
    std::vector<bool> l_allowRandomValue;
    /// Per slot: sideways steering target offset.
    std::vector<float> l_targetsValues;
    /// Per slot: percent chance that the volume applies its values.
    std::vector<int> successRate_BestTargetPos;

    /// Takes the bot driver of every car of the race manager's car list, in order;
    /// empty entries are skipped.
    void InitTriggersAI(const std::vector<Ref<CarController>>& cars);

    void onTriggerEnter(Collider& other) override;
};
