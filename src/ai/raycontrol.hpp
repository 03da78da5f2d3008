#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class CarAI;

/// An extra obstacle sensor of one bot: a trigger volume that reports an entering
/// obstacle ("obstacle" or "Wall") with its side and distance into the bot's sensing.
class raycontrol : public Component {
public:
    /// Sensor kind: 1 and 4 measure from the bot's left ray origin and report "Left",
    /// 2 and 3 from its right ray origin and report "Right"; other values do nothing.
    int whatray = 1;
    Ref<CarAI> carai_script;

    void onTriggerEnter(Collider& other) override;
};
