#pragma once
#include "platform/scene/Component.hpp"

/// Holes the bots can see: a vanished hexagon tile switches on its marker, an invisible box
/// on kLayer standing in the hole. The cars pass through it and their wheels' rays do not
/// meet it, but the bots' obstacle rays do, so a bot steers around a hole as around a wall.
/// This component takes kLayer out of the cars' own rays once the grid is filled.
class HoleMarkers : public Component {
public:
    static constexpr int kLayer = 14;

    void onCreate() override;
    void onFrame() override;
};
