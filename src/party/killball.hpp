#pragma once
#include "platform/scene/Component.hpp"

/// On a ball: the ball goes once it falls into a respawn zone.
class killball : public Component {
public:
    void onTriggerEnter(Collider& other) override;
};
