#pragma once
#include "platform/scene/Component.hpp"

/// The first scene of the application: waits a moment, then loads build index 1.
class InitPage : public Component {
public:
    /// Seconds the first scene stays before the menu loads.
    float WaitDuration = 2;
    /// Erase the whole preference store at launch.
    bool ForceKeystoreInitialization = false;

    void onCreate() override;
    Routine F_WaitBeforeLaunchingGame();
};
