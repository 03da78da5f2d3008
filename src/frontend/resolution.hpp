#pragma once
#include "platform/scene/Component.hpp"

/// Switches the game to full screen at the size it is drawn at, when it first becomes active.
class resolution : public Component {
public:
    void onStart() override;
};
