#pragma once
#include "platform/core/Geometry.hpp"
#include "platform/scene/Subsystem.hpp"

/// The widget service: the screen size widgets lay out against, and the moment of the
/// frame the event system turns input into widget events (right after the input poll,
/// before any component's onStep or onFrame).
class UiSystem : public Subsystem {
public:
    void beginFrame(double frameSeconds) override;

    /// Size of the screen the UI is laid out on (1280 × 720 until a window says otherwise).
    static ScreenSize screenSize();
    /// Set by the window or renderer whenever the drawable size changes.
    static void setScreenSize(int width, int height);

private:
    ScreenSize size_;
};
