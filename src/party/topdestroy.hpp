#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Template.hpp"

class GameObject;

/// On a ball: the ball bursts when it hits a car.
class topdestroy : public Component {
public:
    Ref<GameObject> particle; ///< where the burst shows (the ball itself when unset)
    Template particlepos;     ///< burst effect

    void onCollisionBegin(const Collision& collision) override;

private:
    bool burst_ = false; ///< a ball meeting two cars in one step bursts once
};
