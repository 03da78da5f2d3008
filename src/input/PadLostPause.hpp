#pragma once
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class CarController;
class EventSystem;
class GameObject;
class Text;

/// Holds a race while a player's pad is unplugged. The pad's loss pauses the race (during
/// the countdown too), lets go of everything that car was holding and shows the message
/// panel; the race goes on once a pad is plugged in under each lost pad's number (see
/// PadSlots: the next pad plugged in takes it, whichever it is), or at once when any key
/// or button is pressed, the player then driving with the keyboard. A race the pause page
/// already held stays on it. While the panel shows, the keys are its alone. Lives on
/// "PadLostPause" in race scenes, made before the objects whose components read keys.
class PadLostPause : public Component {
public:
    static constexpr const char* kMessage = "Controller disconnected — reconnect it or press any key";

    /// Shown while a pad is missing; it covers the screen, so no touch reaches the race.
    Ref<GameObject> panel;
    Ref<Text> label;
    /// Names the players whose pads are missing ("Player 2"), optional.
    Ref<Text> players;

    void onStart() override;
    void onFrame() override;

    /// Some player's pad is missing and the panel shows.
    bool waiting() const { return !missing_.empty(); }

private:
    /// A human car still racing whose bindings name `pad`, or nullptr.
    CarController* carOf(int pad) const;
    void lose(int pad, CarController& car);
    void carryOn();
    void showPanel(bool on);
    EventSystem* eventSystem() const;

    std::vector<int> missing_; ///< numbers of the lost pads
    std::vector<int> players_; ///< their players, in the same order
    bool pausedHere_ = false;  ///< the race was running when the first pad went
};
