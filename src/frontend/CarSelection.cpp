/*
 * Runs the car choice: onFrame watches whether parentMenu is active, fills the slots on the first
 * shown frame, then turns stick pushes and key presses into slot changes. These go through
 * LoadNewCar, which stores the index, clears the slot's pivot, builds a frozen preview there and
 * stores the car's name. Prefs is the shared state, holding bindings, player count, mode and
 * choices, so a refill can bring back an earlier pick. Slots count from 0, while the players and
 * pads in binding names count from 1.
 */
#include "frontend/CarSelection.hpp"
#include <algorithm>
#include <cmath>
#include "ai/CarAI.hpp"
#include "data/InventoryCar.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/TrackSelection.hpp"
#include "frontend/objRef_MainMenu.hpp"
#include "input/BindingKey.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/CarVisualFeedback.hpp"

namespace {
// How far an axis must go from rest to browse; a stick that stays below it on its browse axes also
// counts as released.
constexpr float kStickPush = 0.5f;
// Pad 0 browses slot 0 and pad 1 slot 1; further pads do not browse with their sticks.
constexpr int kStickPads = 2;
constexpr int kPadAxes = 10;
constexpr const char* kLeftArrow = "LeftArrow";
constexpr const char* kRightArrow = "RightArrow";
// The answer for "no bound key"; browseWithKeys stops on it before comparing, so a binding stored
// as "None" cannot match.
constexpr const char* kNoKey = "None";

int playerCount() { return Prefs::getInt(PrefKeys::HowManyPlayers, 1); }

// `player` counts from 1 here, so slot 0 asks for player 1.
std::string binding(int player, std::string_view device, int action) {
    return Prefs::getString(BindingKey::make(player, device, action));
}

// Pad 1, axis 4 gives "Joystick1Axis4". The result is compared with stored bindings and also
// passed to Input, so the spelling has to suit both.
std::string padAxisName(int pad, int axis) { return "Joystick" + std::to_string(pad) + "Axis" + std::to_string(axis); }

// Pad number 0 stands for "any pad". The test relies on its button codes forming one unbroken run
// in KeyCode.
bool isAnyPadButton(KeyCode k) {
    return static_cast<int>(k) >= static_cast<int>(joystickButton(0, 0)) &&
           static_cast<int>(k) <= static_cast<int>(joystickButton(0, kJoystickButtonCount - 1));
}

void setActive(const Ref<GameObject>& o, bool active) {
    if (o) o->setActive(active);
}

/// Removes the previews below a pivot. They leave it at once (and stop drawing), so the
/// pivot holds only the car shown, even in the frame of the change.
void clearPivot(GameObject& pivot) {
    // A copy, because setParent(nullptr) below takes children out of the pivot's list during the
    // loop.
    const std::vector<Transform*> children = pivot.transform.children();
    for (Transform* child : children) {
        GameObject& o = child->gameObject();
        o.transform.setParent(nullptr);
        o.setActive(false);
        o.scene().destroy(&o);
    }
}

/// A preview stands still and silent: no physics, no driver, no sound, and it is drawn
/// only by the preview cameras.
void freezeForDisplay(GameObject& car) {
    for (Rigidbody* body : car.getAllInChildren<Rigidbody>(true)) body->setKinematic(true);
    for (CarController* controller : car.getAllInChildren<CarController>(true)) controller->enabled = false;
    for (CarAI* ai : car.getAllInChildren<CarAI>(true)) ai->enabled = false;
    for (AudioSource* source : car.getAllInChildren<AudioSource>(true)) {
        source->mute = true;
        source->playOnAwake = false;
        source->stop();
    }
    // Walks the whole tree with a stack of its own, since the layer is set per object: a part left
    // on another layer would be missed by the preview cameras.
    std::vector<Transform*> open{&car.transform};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        t->gameObject().layer = CarSelection::kPreviewLayer;
        open.insert(open.end(), t->children().begin(), t->children().end());
    }
}

/// Hangs the car on its own selection pivot, and that pivot on the slot's spawn point.
void hangOnPivot(GameObject& car, GameObject& spawn) {
    const CarController* controller = car.get<CarController>();
    GameObject* own = controller ? controller->pivotCarSelection.get() : nullptr;
    // Without a selection pivot of its own the car stays where it was instantiated, directly under
    // the spawn point.
    if (!own) return;
    // The pivot moves to the spawn point before the car moves under it; if it still hung below the
    // car, the second step would close a loop.
    own->transform.setParent(&spawn.transform);
    car.transform.setParent(&own->transform);
    // Placed after the car is attached, so the car is carried along to the spawn point's position
    // and rotation.
    own->transform.localPosition = Vec3{0};
    own->transform.setRotation(spawn.transform.rotation());
}

/// The wheels come down on the stage the way the drive step puts them on the road.
void settleWheels(GameObject& car) {
    // Needs the car at its final place, because the rays start from the wheels' world positions.
    // Each ray runs down the wheel's own axis for at most `dis` and tests the stage layer alone,
    // so it cannot hit the car's body. A wheel whose ray finds no stage is left as it is.
    CarController* controller = car.get<CarController>();
    if (!controller) return;
    for (std::size_t i = 0; i < controller->RayCastWheels.size(); ++i) {
        const GameObject* origin = controller->RayCastWheels[i].get();
        RaycastHit hit;
        if (origin && Physics::raycast(origin->transform.position(), -origin->transform.up(), controller->dis,
                                       1 << CarSelection::kStageLayer, &hit))
            CarVisualFeedback::placeWheel(*controller, static_cast<int>(i), hit, 0);
    }
}

// "Coupe(Clone)" becomes "Coupe". Only the last occurrence is cut, and a name without the suffix
// stays unchanged.
void stripCloneSuffix(std::string& name) {
    const std::string suffix = "(Clone)";
    if (const auto at = name.rfind(suffix); at != std::string::npos) name.erase(at, suffix.size());
}
} // namespace

void CarSelection::onStart() {
    Scene& scene = gameObject().scene();
    if (GameObject* es = scene.find("EventSystem")) eventSystem = es->get<EventSystem>();
    if (!eventSystem) Log::line("VKZ Creator : CarSelection needs the scene object EventSystem with an event system");
    updateInputs();
    if (GameObject* refs = scene.find("ObjectsReference")) objectsReference = refs->get<objRef_MainMenu>();
    if (GameObject* tracks = scene.find("TrackSelection")) trackSelection = tracks->get<TrackSelection>();
}

// The latches are rebuilt, not just resized, so a latch left set is cleared too.
void CarSelection::updateInputs() { l_gamepadActivateJoystick.assign(Input::getJoystickNames().size(), false); }

// Gives 0 for a missing inventory and for a slot out of range on either side, so callers that stop
// on 0 need no separate test for a negative slot.
int CarSelection::carCount(int slot) const {
    if (!inventoryItemCar || slot < 0 || slot >= static_cast<int>(inventoryItemCar->inventoryItem.size())) return 0;
    return static_cast<int>(inventoryItemCar->inventoryItem[static_cast<std::size_t>(slot)].Cars.size());
}

void CarSelection::lastCar(int playerNumber) {
    const int count = carCount(playerNumber);
    if (count == 0 || playerNumber >= static_cast<int>(ListOfCars.size())) return;
    int& current = ListOfCars[static_cast<std::size_t>(playerNumber)].currentCarSelection;
    // Steps back with wrap-around: with 5 cars, index 0 goes to -1 and then to 4.
    if (--current < 0) current = count - 1;
    LoadNewCar(playerNumber);
}

void CarSelection::NextCar(int playerNumber) {
    const int count = carCount(playerNumber);
    if (count == 0 || playerNumber >= static_cast<int>(ListOfCars.size())) return;
    int& current = ListOfCars[static_cast<std::size_t>(playerNumber)].currentCarSelection;
    // With 5 cars, index 4 gives 5 % 5 = 0, the first car again.
    current = (current + 1) % count;
    LoadNewCar(playerNumber);
}

void CarSelection::LoadNewCar(int playerNumber) {
    if (playerNumber < 0 || playerNumber >= static_cast<int>(ListOfCars.size())) return;
    const int s = playerNumber;
    _ListOfCars& slot = ListOfCars[static_cast<std::size_t>(s)];
    // Stored before the car is looked up, so the index is remembered even when its entry turns out
    // to be empty.
    Prefs::setInt(PrefKeys::carLastSelection(s), slot.currentCarSelection);
    GameObject* spawn = slot.pivotToSpawnCar.get();
    // The old preview goes first; with two cars below the pivot both would be drawn.
    if (spawn) clearPivot(*spawn);

    const int index = slot.currentCarSelection;
    const Template* tmpl = nullptr;
    if (index >= 0 && index < carCount(s))
        tmpl = &inventoryItemCar->inventoryItem[static_cast<std::size_t>(s)].Cars[static_cast<std::size_t>(index)];
    // Covers both an index outside the slot's list, where tmpl stays null, and a list entry with
    // no template set.
    if (!tmpl || !*tmpl) {
        Log::line("VKZ Creator : You need to add a car on slot " + std::to_string(index) + " for player " +
                  std::to_string(s + 1) + ". Check the car inventory used by Canvas_MainMenu -> CheckCarSelection.");
        if (slot.txt_CarName) slot.txt_CarName->text.clear();
        return;
    }

    // Without a spawn point there is nothing to show: the choice is only stored.
    std::string name = tmpl->name;
    // The order matters: freezing comes first so that no driver or physics acts on the car, and
    // the wheels settle last, once the car has been moved.
    if (spawn) {
        GameObject& car = gameObject().scene().instantiate(*tmpl, &spawn->transform);
        stripCloneSuffix(car.name);
        freezeForDisplay(car);
        hangOnPivot(car, *spawn);
        settleWheels(car);
        name = car.name;
    }
    // The name without the clone suffix is what gets stored, whether or not a preview was built
    // from the template.
    Prefs::setString(PrefKeys::carName(s), name);
    if (slot.txt_CarName) slot.txt_CarName->text = name;

    // Slot 0 is left out: the layout's labels are filled from slot 1 on.
    if (!b_DisplayCarName || !objectsReference || s < 1) return;
    GameObject* layout = objectsReference->carSelection_J4Plus.get();
    if (!layout) return;
    // Slot 1 looks for "J2". An image with that mark in its name carries the label on its first
    // child; images without children are passed over.
    const std::string mark = "J" + std::to_string(s + 1);
    for (Image* image : layout->getAllInChildren<Image>(true)) {
        const GameObject& o = image->gameObject();
        if (o.name.find(mark) == std::string::npos || o.transform.childCount() == 0) continue;
        if (Text* label = o.transform.child(0)->gameObject().get<Text>()) label->text = name;
    }
}

// hasKey tells "nothing stored" from a stored 0. With 4 cars a stored 6 is rewritten as 0, so a
// shortened inventory cannot leave an index past its end.
int CarSelection::storedChoice(int slot, int fallback) const {
    const std::string key = PrefKeys::carLastSelection(slot);
    if (!Prefs::hasKey(key)) return fallback;
    const int stored = Prefs::getInt(key);
    if (stored >= 0 && stored < carCount(slot)) return stored;
    Prefs::setInt(key, 0);
    return 0;
}

void CarSelection::initCarSelection(int /*NumberOfPlayer*/) {
    if (ListOfCars.empty()) return;
    // Slot 0 belongs to player 1 in any mode, so it gets the stored choice and never a random one.
    ListOfCars[0].currentCarSelection = storedChoice(0, ListOfCars[0].currentCarSelection);
    LoadNewCar(0);

    // One draw per slot, including those that end up using a stored choice.
    std::vector<int> random(ListOfCars.size());
    for (std::size_t s = 0; s < random.size(); ++s) random[s] = Random::range(0, carCount(static_cast<int>(s)));
    const int players = playerCount();
    // With one player, slots from 1 on take their random car. With two, slot 1 takes player 2's
    // stored choice and slots from 2 on are random. For any other player count slot 1 is left
    // untouched.
    for (std::size_t s = 1; s < ListOfCars.size(); ++s) {
        const int slot = static_cast<int>(s);
        if (slot == 1 && players == 2) {
            ListOfCars[s].currentCarSelection = storedChoice(1, ListOfCars[s].currentCarSelection);
        } else if (slot >= 2 || players == 1) {
            ListOfCars[s].currentCarSelection = random[s];
        } else {
            continue;
        }
        LoadNewCar(slot);
    }
}

void CarSelection::initCarSelectionFromTrackSelection() {
    for (std::size_t s = 0; s < ListOfCars.size(); ++s) {
        const GameObject* spawn = ListOfCars[s].pivotToSpawnCar.get();
        // A slot that still shows its preview keeps it. Only bare spawn points are refilled, and
        // slots without one are passed over.
        if (!spawn || spawn->transform.childCount() > 0) continue;
        // LoadNewCar stored the random picks as well, so a bot gets back the car it had before
        // instead of a new draw.
        ListOfCars[s].currentCarSelection = storedChoice(static_cast<int>(s), 0);
        LoadNewCar(static_cast<int>(s));
    }
}

void CarSelection::showSlotPanels() {
    const bool timeTrial = Prefs::getString(PrefKeys::Which_GameMode) == PrefKeys::ModeTimeTrial;
    // A time trial is never a two-player game here, even if the stored player count is still 2.
    const bool twoPlayers = !timeTrial && playerCount() == 2;
    const objRef_MainMenu* refs = objectsReference.get();
    // Without the reference object the layout for more than four cars is assumed, which keeps the
    // J3 and J4 panels hidden.
    const bool moreThan4 = !refs || refs->showMoreThan4Cars;
    const bool namesLayout = moreThan4 && !(refs && refs->showOnlyP1andP2);
    if (refs) {
        setActive(refs->carSelection_J4Plus, !timeTrial && namesLayout);
        setActive(refs->J4Plus_J2_Camera3D, !twoPlayers);
    }
    // In a two-player race J2 shows with "P2" and the choose buttons appear. In a one-player race
    // with the larger layout J2, J3 and J4 are all hidden; with the smaller one all three show and
    // J2 reads "CPU".
    if (TrackSelection* t = trackSelection.get()) {
        setActive(t->J2, twoPlayers || (!timeTrial && !moreThan4));
        setActive(t->J3, !timeTrial && !moreThan4);
        setActive(t->J4, !timeTrial && !moreThan4);
        if (t->TextPlayer2) t->TextPlayer2->text = twoPlayers ? "P2" : "CPU";
        setActive(t->Buttons_Choose_Car, twoPlayers);
    }
}

std::string CarSelection::FindTheKeyCodeUpdate() const {
    // Ten names in all: the two arrow keys, then left and right on both devices for two players.
    // Player 2's keys count even in a one-player game; browseWithKeys sorts that out.
    std::vector<std::string> bound{kLeftArrow, kRightArrow};
    for (int player = 1; player <= 2; ++player)
        for (std::string_view device : {BindingKey::kDesktop, BindingKey::kPad})
            for (int action : {BindingKey::Left, BindingKey::Right}) bound.push_back(binding(player, device, action));
    // The first key down decides, so an unbound key hides a bound one pressed with it. A
    // pad's button also reads as the any-pad button, which comes first in the order: that
    // one only stands for the pad's own button further on.
    for (KeyCode k : allKeyCodes()) {
        if (!Input::getKeyDown(k)) continue;
        const std::string name = keyName(k);
        if (std::find(bound.begin(), bound.end(), name) != bound.end()) return name;
        if (!isAnyPadButton(k)) return kNoKey;
    }
    return kNoKey;
}

// The number is the pad's place in the input layer's list, gaps included: "A", "", "B" gives "A :
// 0" and "B : 2".
void CarSelection::rebuildGamepadNames() {
    l_gamepadNames.clear();
    const std::vector<std::string>& pads = Input::getJoystickNames();
    for (std::size_t i = 0; i < pads.size(); ++i)
        if (!pads[i].empty()) l_gamepadNames.push_back(pads[i] + " : " + std::to_string(i));
}

void CarSelection::browseWithSticks(int players) {
    const std::vector<std::string>& pads = Input::getJoystickNames();
    // A pad plugged in after the screen opened gets its latch now.
    if (l_gamepadActivateJoystick.size() < pads.size()) l_gamepadActivateJoystick.resize(pads.size(), false);
    // Also limits the loop to slots 0 and 1, since the pad index is used as the slot index below.
    const int sticks = std::min(static_cast<int>(pads.size()), kStickPads);
    for (int i = 0; i < sticks; ++i) {
        // Slot 1 is a computer car's unless two people play.
        if (pads[static_cast<std::size_t>(i)].empty() || (i == 1 && players != 2)) continue;
        const int k = i + 1;
        const std::string left = binding(k, BindingKey::kPad, BindingKey::Left);
        const std::string right = binding(k, BindingKey::kPad, BindingKey::Right);
        bool deflected = false;
        // Searches the axes by name, so left and right may share one axis or sit on two; an action
        // bound to a button matches none and is left to browseWithKeys.
        for (int a = 1; a <= kPadAxes; ++a) {
            const std::string axis = padAxisName(k, a);
            if (axis != left && axis != right) continue;
            // Measured before the latch test, so a held stick is still seen as deflected while its
            // latch blocks browsing.
            deflected = deflected || std::abs(Input::getAxisRaw(axis)) >= kStickPush;
            if (l_gamepadActivateJoystick[static_cast<std::size_t>(i)]) continue;
            const float value = Input::getAxis(axis);
            // On a shared axis the sign decides: 0.8 goes to the next car, -0.8 to the previous
            // one. Setting the latch makes one push one step, however long the stick is held.
            if (value > kStickPush && axis == right) {
                l_gamepadActivateJoystick[static_cast<std::size_t>(i)] = true;
                NextCar(i);
            } else if (value < -kStickPush && axis == left) {
                l_gamepadActivateJoystick[static_cast<std::size_t>(i)] = true;
                lastCar(i);
            }
        }
        // Released only once every browse axis of the pad is back, so a stick held on one
        // axis is not let go by the other one resting.
        if (!deflected) l_gamepadActivateJoystick[static_cast<std::size_t>(i)] = false;
    }
}

void CarSelection::browseWithKeys(int players) {
    // Skips the key search and the reading of all bindings on frames without a key press.
    if (!Input::anyKeyDown()) return;
    const std::string key = FindTheKeyCodeUpdate();
    rebuildGamepadNames();
    if (key == kNoKey) return;
    // Player 2's bindings are read only in a two-player game, so they cannot change a computer
    // car.
    for (int p = 0; p < (players == 2 ? 2 : 1); ++p) {
        const int k = p + 1;
        const std::string desktopLeft = binding(k, BindingKey::kDesktop, BindingKey::Left);
        const std::string desktopRight = binding(k, BindingKey::kDesktop, BindingKey::Right);
        // The arrow keys always browse player 1's cars, whatever the bindings.
        if (key == desktopLeft || (p == 0 && desktopLeft != kLeftArrow && key == kLeftArrow)) lastCar(p);
        if (key == desktopRight || (p == 0 && desktopRight != kRightArrow && key == kRightArrow)) NextCar(p);
        if (key == binding(k, BindingKey::kPad, BindingKey::Left)) lastCar(p);
        if (key == binding(k, BindingKey::kPad, BindingKey::Right)) NextCar(p);
    }
}

void CarSelection::onFrame() {
    const bool shown = parentMenu && parentMenu->activeInHierarchy();
    if (!shown) {
        b_shown = false;
        // Refreshed on each hidden frame, so on the first shown frame it still tells which page
        // was open just before.
        b_trackPageWasShown = menuManager && menuManager->CurrentPage == trackPageNumber;
        return;
    }
    // Runs once per opening; b_shown is cleared again as soon as the screen is hidden.
    if (!b_shown) {
        b_shown = true;
        showSlotPanels();
        if (b_trackPageWasShown)
            initCarSelectionFromTrackSelection();
        else
            initCarSelection(playerCount());
    }
    const int players = playerCount();
    browseWithSticks(players);
    browseWithKeys(players);
}
