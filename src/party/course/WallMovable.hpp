#pragma once
#include "platform/scene/Component.hpp"

/// A wall that rises out of the floor and sinks back, pausing 0.25 s at each end; a
/// random wall may hold at the top for longer.
class WallMovable : public Component {
public:
    bool isDown = true;   ///< rising (it starts low)
    bool isRandom = true; ///< may hold at the top
    float speed = 2;      ///< units/s
    float height = 0;     ///< travel, the wall's local y scale
    float posYDown = 0;   ///< world y of the low end
    bool isWaiting = false;
    bool canChange = true; ///< false while held at the top

    void onCreate() override;
    void onFrame() override;

private:
    Routine WaitToChange(float time);
    Routine Retry(float time);
};
