#pragma once
#include "platform/scene/Component.hpp"

/// A trigger volume (below the course) that sends the character back to its checkpoint.
class KillZone : public Component {
public:
    void onTriggerEnter(Collider& other) override;
};
