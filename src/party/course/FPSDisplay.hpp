#pragma once
#include <string>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Text;
class Transform;

/// Frame-time overlay: a smoothed frame time in the top-left corner. It also turns vsync
/// off and holds the target frame rate at `frameRate`.
class FPSDisplay : public Component {
public:
    int frameRate = 45;  ///< frames per second
    float deltaTime = 0; ///< smoothed frame time (s)
    Ref<Text> label;

    /// The overlay's label across the top of `canvas`: 2 % of the screen high, dark blue.
    static Text& makeLabel(Transform& canvas);
    /// "16.7 ms (60 fps)".
    static std::string format(float deltaTime);

    void onCreate() override;
    void onFrame() override;
};
