#pragma once
#include <memory>
#include <string>
#include <vector>
#include "frontend/_ListOfCars.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class EventSystem;
class GameObject;
class InventoryCar;
class Menu_Manager;
class TrackSelection;
class objRef_MainMenu;

/// The car-selection screen: a live preview of the chosen car per slot, browsed by the
/// players with keys, pad buttons, sticks or the on-screen arrows; every change is stored
/// under the slot's "Player_" keys at once. Slot 0 is player 1, slot 1 player 2 (or the
/// first bot in a one-player game); the bots' slots get a random car.
class CarSelection : public Component {
public:
    /// Layer of the preview cars: only the preview cameras draw it.
    static constexpr int kPreviewLayer = 12;
    /// Layer of the stages the previews stand on: their wheels come down on it.
    static constexpr int kStageLayer = 13;

    /// One entry per slot, in slot order.
    std::vector<_ListOfCars> ListOfCars;
    Ref<EventSystem> eventSystem;
    /// Per connected pad: its name, " : ", its index (rebuilt on every key press).
    std::vector<std::string> l_gamepadNames;
    /// One latch per pad: set by a stick push that browsed, cleared when the stick is back.
    std::vector<bool> l_gamepadActivateJoystick;
    /// The screen's root: browsing works only while it is active.
    Ref<GameObject> parentMenu;
    /// The page manager and the number of the track page: showing the screen straight
    /// after that page refills the empty slots only.
    Ref<Menu_Manager> menuManager;
    int trackPageNumber = -1;
    std::shared_ptr<const InventoryCar> inventoryItemCar;
    Ref<objRef_MainMenu> objectsReference;
    Ref<TrackSelection> trackSelection;
    /// Write the cars' names into the name labels of the carSelection_J4Plus layout.
    bool b_DisplayCarName = false;

    void onStart() override;
    void onFrame() override;

    /// Fills every slot when the screen opens (the argument is not used).
    void initCarSelection(int NumberOfPlayer);
    /// Fills the empty car slots again when the player comes back from the track page.
    void initCarSelectionFromTrackSelection();
    /// Previous / next car of a slot (0-based).
    void lastCar(int playerNumber);
    void NextCar(int playerNumber);
    /// Stores the slot's choice and shows its car.
    void LoadNewCar(int playerNumber);
    /// Shows the slot panels the mode and player count call for: player 2's panel in a
    /// two-player game, the computer car's preview otherwise, no opponents in a time trial.
    void showSlotPanels();
    /// One latch per connected pad, all clear.
    void updateInputs();
    /// The bound browse key that went down this frame, or "None" (see the .cpp).
    std::string FindTheKeyCodeUpdate() const;

private:
    int carCount(int slot) const;
    /// The slot's stored choice, or `fallback` when none is stored; one out of the slot's
    /// range is stored as 0 and gives 0.
    int storedChoice(int slot, int fallback) const;
    void browseWithSticks(int players);
    void browseWithKeys(int players);
    void rebuildGamepadNames();
    bool b_shown = false;
    bool b_trackPageWasShown = false;
};
