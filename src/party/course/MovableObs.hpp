#pragma once
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

/// An obstacle sliding back and forth along the world x axis (`horizontal`) or z axis,
/// between its start and `distance` beyond it.
class MovableObs : public Component {
public:
    float distance = 5;     ///< units
    bool horizontal = true; ///< along x, else along z
    float speed = 3;        ///< units/s
    float offset = 0;       ///< start this far along the axis (units), to stagger neighbours
    bool isForward = true;
    Vec3 startPos{0};

    void onCreate() override;
    void onFrame() override;

private:
    Vec3 axis() const { return horizontal ? Math::Right : Math::Forward; }
};
