#pragma once
#include "platform/scene/Component.hpp"

/// On a start position past the track's own grid (a big field): how far behind the line, along
/// the route, the slot lies. The race manager hands it to the car it places there, so that the
/// car's route tracker starts counting where the car stands.
class StartSlot : public Component {
public:
    float behindLine = 0;
};
