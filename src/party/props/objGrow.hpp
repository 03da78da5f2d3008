#pragma once
#include "party/props/CurveProp.hpp"
#include "platform/core/Math.hpp"

/// Pulses the object's x and y scale by a looping curve (flat props: z stays 1).
class objGrow : public CurveProp {
public:
    Vec3 startScale{1};

    void onStart() override;
    void onFrame() override;
};
