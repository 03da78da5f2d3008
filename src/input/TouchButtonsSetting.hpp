#pragma once

/// Whether races show the on-screen touch buttons: the player's stored choice, or, until
/// there is one, whether the system reports a touch device.
class TouchButtonsSetting {
public:
    static bool enabled();
    static void set(bool on);
};
