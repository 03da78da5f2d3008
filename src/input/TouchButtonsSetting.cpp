/*
 * Keeps the choice as one integer preference, 1 or 0; the touch device count matters only while
 * none is stored.
 */
#include "input/TouchButtonsSetting.hpp"
#include "data/PrefKeys.hpp"
#include "platform/input/Input.hpp"
#include "platform/system/Prefs.hpp"

bool TouchButtonsSetting::enabled() {
    return Prefs::getInt(PrefKeys::TouchButtons, Input::touchDeviceCount() > 0 ? 1 : 0) != 0;
}

void TouchButtonsSetting::set(bool on) { Prefs::setInt(PrefKeys::TouchButtons, on ? 1 : 0); }
