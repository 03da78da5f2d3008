#pragma once
#include "platform/scene/Component.hpp"

/// A platform that drops away `fallTime` seconds after the character touches it. It
/// shakes and reddens meanwhile, so the player sees it is going.
class FallPlat : public Component {
public:
    float fallTime = 0.5f; ///< seconds

    void onCollisionBegin(const Collision& collision) override;

private:
    Routine Fall(float time);
    bool falling_ = false;
};
