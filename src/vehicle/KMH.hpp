#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Game_Manager;
class Text;

/// Speed read-outs of players 1 and 2, refreshed every frame.
class KMH : public Component {
public:
    Ref<Game_Manager> gManager;
    Ref<Text> txtP1, txtP2;

    void onFrame() override;
};
