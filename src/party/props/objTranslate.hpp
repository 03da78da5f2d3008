#pragma once
#include "party/props/CurveProp.hpp"
#include "platform/core/Math.hpp"

/// Moves the object along the flagged local axes by a looping curve that scales its start
/// coordinates; unflagged axes keep whatever they hold.
class objTranslate : public CurveProp {
public:
    Vec3 startPosition{0};
    bool AxisX = false, AxisY = false, AxisZ = false;

    void onStart() override;
    void onFrame() override;
};
