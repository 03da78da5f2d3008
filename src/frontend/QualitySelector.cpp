/*
 * Browsing modes and applying them are separate: ChooseResolution moves currentResolution and
 * rewrites the label, while the screen changes in ValidateResolution. A quality level, by
 * contrast, takes effect and is stored as soon as it is picked. The mode list is read afresh from
 * Display by each method that needs it, so a kept index is clamped before it is used on the list.
 */
#include "frontend/QualitySelector.hpp"
#include <algorithm>
#include <string>
#include "data/PrefKeys.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Display.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "platform/ui/widgets/Toggle.hpp"

namespace {
/// What the chooser says when the display offers no modes (headless, or no screen found).
const char* const kNoModes = "No screen modes";
} // namespace

void QualitySelector::onStart() {
    const std::vector<DisplayResolution> modes = Display::resolutions();
    const DisplayResolution now = Display::currentResolution();
    if (modes.empty()) {
        if (Text* t = txt_Resolution.get()) t->text = kNoModes;
    } else {
        show(now.width, now.height);
    }
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modes[i].width == now.width && modes[i].height == now.height) currentResolution = static_cast<int>(i);
    // Set without notifying, so that showing the present state does not count as a change made by
    // the player.
    if (Toggle* t = tgl_FullScreen.get()) t->setIsOnWithoutNotify(Display::fullScreen());
    InitQualitySettingsOnScreen();
}

void QualitySelector::InitQualitySettingsOnScreen() {
    const int level = Display::qualityLevel();
    for (std::size_t i = 0; i < l_QualityCheckmarks.size(); ++i)
        if (GameObject* mark = l_QualityCheckmarks[i].get()) mark->setActive(static_cast<int>(i) == level);
}

void QualitySelector::ChooseQualitySettings(int quality) {
    Display::setQualityLevel(quality, true);
    // Stores the level read back from Display rather than `quality`, so the preference matches
    // what is in force.
    Prefs::setInt(PrefKeys::QualityLevel, Display::qualityLevel());
    InitQualitySettingsOnScreen();
}

void QualitySelector::ChooseResolution(int value) {
    const std::vector<DisplayResolution> modes = Display::resolutions();
    const int n = static_cast<int>(modes.size());
    if (n == 0) return;
    currentResolution = std::clamp(currentResolution, 0, n - 1); // the list may have shrunk
    LastHeightResolution = modes[currentResolution].height;
    LastWidthResolution = modes[currentResolution].width;
    // Entries sharing a width or a height with the start are passed over; a whole turn at most.
    for (int step = 0; step < n; ++step) {
        const int next = currentResolution + value;
        // Wraps at both ends: with 5 modes, +1 from 4 gives 5 % 5 = 0, and -1 from 0 gives -1,
        // hence 4.
        currentResolution = next < 0 ? n - 1 : next % n;
        const DisplayResolution& r = modes[currentResolution];
        show(r.width, r.height);
        // From 1920x1080, 1440x1080 is passed over and 1280x720 ends the search. If no entry
        // qualifies, n steps of one bring index and label back to the start.
        if (r.height != LastHeightResolution && r.width != LastWidthResolution) break;
    }
}

void QualitySelector::ValidateResolution() {
    Prefs::setInt(PrefKeys::QualityLevel, Display::qualityLevel());
    const std::vector<DisplayResolution> modes = Display::resolutions();
    if (modes.empty()) return;
    const DisplayResolution& r = modes[std::clamp(currentResolution, 0, static_cast<int>(modes.size()) - 1)];
    const bool fullScreen = !tgl_FullScreen || tgl_FullScreen->isOn();
    Display::setResolution(r.width, r.height, fullScreen);
    Prefs::setInt(PrefKeys::ScreenWidth, r.width);
    Prefs::setInt(PrefKeys::ScreenHeight, r.height);
    Prefs::setInt(PrefKeys::FullScreen, fullScreen ? 1 : 0);
}

void QualitySelector::show(int width, int height) {
    if (Text* t = txt_Resolution.get()) t->text = std::to_string(width) + "x" + std::to_string(height);
}
