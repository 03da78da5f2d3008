#pragma once
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class GameObject;
class Text;
class Toggle;

/// The graphics options: one check mark per quality level on the level in force, and a
/// chooser that steps through the display's screen modes and applies one on confirmation.
class QualitySelector : public Component {
public:
    /// Index of the chosen entry in Display::resolutions(); 0 until one matches the screen.
    int currentResolution = 0;
    Ref<Text> txt_Resolution;                      ///< optional; "1920x1080"
    std::vector<Ref<GameObject>> l_QualityCheckmarks; ///< entry i marks quality level i
    /// Size of the entry the last step started from.
    int LastHeightResolution = 0;
    int LastWidthResolution = 0;
    /// Optional: whether the confirmed mode is full screen; without it, it always is.
    Ref<Toggle> tgl_FullScreen;

    /// Shows the screen's size, finds it in the list (the last match wins), sets the
    /// full-screen toggle and the check marks from what is in force.
    void onStart() override;
    void InitQualitySettingsOnScreen();
    /// Applies the level at once (anti-aliasing included) and keeps it for the next launch.
    void ChooseQualitySettings(int quality);
    /// Steps (+1 next, -1 previous, wrapping) to the nearest entry that differs from the
    /// present one in both width and height; after a whole turn without one it stops.
    void ChooseResolution(int value);
    /// Switches to the chosen entry and keeps it, the full-screen choice and the quality
    /// level for the next launch. Without screen modes only the quality level is kept.
    void ValidateResolution();

private:
    void show(int width, int height);
};
