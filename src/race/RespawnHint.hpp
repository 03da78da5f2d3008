#pragma once
#include <string>
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class CarController;
class GameObject;
class Text;

/// The respawn key's hint for one player: the first time in a race that their car stands
/// still while they hold the throttle or the brake (against a wall, wedged on something),
/// the hint names the keys that put it back on the track, for a few seconds.
class RespawnHint : public Component {
public:
    /// The player's car; nothing shows without one.
    Ref<CarController> car;
    /// Shown and hidden by activating it.
    Ref<GameObject> panel;
    /// Given the hint's words when it shows.
    Ref<Text> text;
    /// Seconds standing still with a drive input held before the hint shows.
    float stuckAfter = 2;
    /// Seconds the hint stays.
    float showFor = 5;
    /// Below this speed (units per second) the car stands still.
    float stillSpeed = 0.15f;

    void onStart() override;
    void onFrame() override;

    bool showing() const { return showing_; }

    /// The keys that put the player's car back on the track, as stored now: the keyboard
    /// key and, while a pad is connected, the pad button ("H or pad Y"); empty when neither
    /// is bound.
    static std::string keys(int player);
    /// "Stuck? Press H or pad Y to return to the track" for one player; for two, each
    /// player's keys followed by whose they are. Empty when none of them has a key.
    static std::string line(const std::vector<int>& players);

private:
    void show(bool on);
    bool showing_ = false;
    /// The hint is given once a race.
    bool given_ = false;
    /// Seconds stuck, then seconds shown.
    float timer_ = 0;
};
