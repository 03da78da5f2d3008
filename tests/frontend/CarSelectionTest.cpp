/*
 * Drives the car selection screen over a small made-up inventory and checks what it shows, what it
 * stores and which input moves it. Showing the page makes the screen take each slot's car from the
 * store, or draw one for a bot, and put a still copy on the slot's pivot. Browsing by call, key or
 * stick then changes the index, the stored choice and the copy together. Tests build the screen
 * with screen(), prepare the preferences it reads, and call open(). The last tests cover the
 * labels, the panels around the screen, and cars reloading their bindings.
 */
#include <map>
#include <memory>
#include <optional>
#include "ai/CarAI.hpp"
#include "content/CarTemplates.hpp"
#include "data/InventoryCar.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/CarSelection.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/TrackSelection.hpp"
#include "frontend/UpdateCarSettingInUI.hpp"
#include "frontend/objRef_MainMenu.hpp"
#include "input/InputDefaults.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"
#include "support/ExpectVec.hpp"
#include "vehicle/CarController.hpp"

namespace {
// Holds both slot and index, so a car taken from the wrong slot's list fails the comparison: "Car
// 1.0" is the first car of slot 1.
std::string carName(int slot, int index) { return "Car " + std::to_string(slot) + "." + std::to_string(index); }

/// An inventory with `counts[s]` cars in slot s, named "Car s.i".
std::shared_ptr<InventoryCar> inventory(const std::vector<int>& counts) {
    auto inv = std::make_shared<InventoryCar>();
    for (std::size_t s = 0; s < counts.size(); ++s) {
        ItemCar& item = inv->inventoryItem.emplace_back();
        for (int i = 0; i < counts[s]; ++i) {
            CarTuning tuning;
            tuning.name = carName(static_cast<int>(s), i);
            item.Cars.push_back(CarTemplates::makeTemplate(tuning));
        }
    }
    return inv;
}

class CarSelectionTest : public EngineFixture {
protected:
    CarSelectionTest() {
        Prefs::openInMemory();
        // Writes the default bindings, without which the arrows and A/D would be bound to nothing
        // in the empty store.
        InputDefaults::InputsNoData(InputDefaults::Writer::RaceScene);
        // Bots draw at random when the screen opens; a fixed seed makes each run the same.
        Random::seed(11);
    }

    /// The screen over slots of `counts` cars, each slot with a pivot 5 units apart, above
    /// a stage floor; the screen's page starts hidden.
    CarSelection& screen(const std::vector<int>& counts) {
        // A test may call this again for a fresh screen. Pointers and references from the earlier
        // call are then no longer valid.
        for (GameObject* o : made) scene().destroy(o);
        made.clear();
        Scene::Batch batch(scene());
        page = &scene().create("Page_Cars");
        page->setActive(false);
        selection = scene().create("CarSelection").add<CarSelection>();
        made = {page, &selection->gameObject()};
        selection->parentMenu = page;
        selection->inventoryItemCar = inventory(counts);
        // One entry per slot has to exist before the loop fills them by index.
        selection->ListOfCars.resize(counts.size());
        for (std::size_t s = 0; s < counts.size(); ++s) {
            GameObject& pivot = scene().create("Pivot_" + std::to_string(s));
            // Slots 0, 1 and 2 stand at x 0, 5 and 10. The turn of 30 degrees shows whether a
            // preview takes over its pivot's rotation.
            pivot.transform.localPosition = {5.0f * static_cast<float>(s), 0.085f, 0};
            pivot.transform.setLocalEulerAngles({0, 30, 0});
            selection->ListOfCars[s].pivotToSpawnCar = &pivot;
            GameObject& floor = scene().create("Floor_" + std::to_string(s));
            floor.layer = CarSelection::kStageLayer;
            floor.transform.localPosition = {5.0f * static_cast<float>(s), -0.01f, 0};
            // The box is 0.02 high around a centre at -0.01, so the top of the stage lies at
            // height 0.
            floor.add<BoxCollider>()->size = {1, 0.02f, 1};
            made.insert(made.end(), {&pivot, &floor});
        }
        return *selection;
    }
    // The screen notices the shown page during a frame, so the cars are there after it, not
    // before.
    void open() {
        page->setActive(true);
        frames(1);
    }
    int current(int slot) const { return selection->ListOfCars[static_cast<std::size_t>(slot)].currentCarSelection; }
    void setCurrent(int slot, int index) { selection->ListOfCars[static_cast<std::size_t>(slot)].currentCarSelection = index; }
    GameObject& pivot(int slot) const { return *selection->ListOfCars[static_cast<std::size_t>(slot)].pivotToSpawnCar; }
    /// The car shown on a slot's pivot (below the car's own selection pivot), or nullptr.
    GameObject* preview(int slot) const {
        Transform& p = pivot(slot).transform;
        // Exactly one child is asked for at both levels, so an old car still hanging beside the
        // new one counts as no preview and fails the test.
        if (p.childCount() != 1 || p.child(0)->childCount() != 1) return nullptr;
        return &p.child(0)->child(0)->gameObject();
    }
    std::string shown(int slot) const {
        GameObject* car = preview(slot);
        return car ? car->name : "";
    }
    std::string storedName(int slot) const { return Prefs::getString(PrefKeys::carName(slot)); }
    // The default of -1 tells a missing key from a stored index 0.
    int storedIndex(int slot) const { return Prefs::getInt(PrefKeys::carLastSelection(slot), -1); }

    GameObject* page = nullptr;
    CarSelection* selection = nullptr;
    // What the current screen consists of, kept so the next screen() call can destroy it.
    std::vector<GameObject*> made;
};

TEST_F(CarSelectionTest, BrowseStepsWrapAndStoreEveryChangeAtOnce) {
    screen({3, 3});
    open();
    ASSERT_EQ(current(0), 0);
    // One step back from car 0 of three wraps to car 2; the step forward below wraps to 0 again.
    selection->lastCar(0);
    EXPECT_EQ(current(0), 2);
    EXPECT_EQ(storedIndex(0), 2);
    EXPECT_EQ(storedName(0), carName(0, 2));
    EXPECT_EQ(shown(0), carName(0, 2)) << "the clone carries the car's own name";
    selection->NextCar(0);
    EXPECT_EQ(current(0), 0);
    EXPECT_EQ(storedIndex(0), 0);
    EXPECT_EQ(shown(0), carName(0, 0));
    selection->NextCar(0);
    EXPECT_EQ(shown(0), carName(0, 1));
    // Slot 1 is its own list; a slot beyond the list is ignored.
    const int before = current(1);
    // Slot 1 may start on any of its cars, so the step is checked against where it was: from 2 it
    // goes to (2 + 1) % 3 = 0.
    selection->NextCar(1);
    EXPECT_EQ(current(1), (before + 1) % 3);
    // With two slots, 5 and -1 are both outside the list. There is nothing to compare afterwards;
    // the calls just have to return.
    selection->NextCar(5);
    selection->lastCar(-1);
}

TEST_F(CarSelectionTest, APreviewStandsStillAndSilentOnItsPivot) {
    screen({2, 2});
    open();
    GameObject* car = preview(0);
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->get<Rigidbody>()->isKinematic());
    EXPECT_FALSE(car->get<CarController>()->enabled);
    EXPECT_FALSE(car->get<CarAI>()->enabled);
    // Includes inactive children, and the list must not be empty, or the loop below would pass
    // without checking a single source.
    const std::vector<AudioSource*> sources = car->getAllInChildren<AudioSource>(true);
    ASSERT_FALSE(sources.empty());
    for (AudioSource* a : sources) EXPECT_TRUE(a->mute && !a->isPlaying()) << a->gameObject().name;
    for (GameObject* o : {car, &car->transform.child(0)->gameObject()}) EXPECT_EQ(o->layer, CarSelection::kPreviewLayer);

    // The car's selection pivot sits on the spawn point, turned like it, and stays there.
    GameObject& own = *car->get<CarController>()->pivotCarSelection;
    // Long enough for a car that still had its physics to drop or roll visibly away.
    runSeconds(2);
    expectNear(own.transform.position(), pivot(0).transform.position());
    // The dot product of two unit quaternions is 1 when they hold the same rotation.
    EXPECT_NEAR(glm::dot(own.transform.rotation(), pivot(0).transform.rotation()), 1, 1e-5f);
    // The wheels stand on the stage as on the road: each tyre touches the floor.
    const CarController& controller = *car->get<CarController>();
    // The stage's top is at 0, so a wheel centre at 0.06 means a tyre of that radius just touches
    // it.
    for (const Ref<GameObject>& wheel : controller.Wheel_X_Rotate) EXPECT_NEAR(wheel->transform.position().y, 0.06f, 1e-3f);
}

TEST_F(CarSelectionTest, ANewCarReplacesThePreviewInTheSameFrame) {
    screen({3, 2});
    open();
    GameObject* first = preview(0);
    selection->NextCar(0);
    // No frame has run since the step, so the swap must already be complete within the call.
    ASSERT_EQ(pivot(0).transform.childCount(), 1);
    EXPECT_NE(preview(0), first);
    // The old car is removed at the end of the frame, so it can still be asked here, but not after
    // the next line has run one.
    EXPECT_FALSE(first->activeInHierarchy()) << "the old car is not drawn while it waits for removal";
    frames(1);
    // Counts inactive cars too, so an old car that was merely hidden would show up as a third.
    EXPECT_EQ(scene().findAll<CarController>(true).size(), 2u) << "one car per slot";
}

TEST_F(CarSelectionTest, OpeningTakesTheStoredChoicesAndResetsThoseOutOfRange) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        int expected;
        int storedAfter; ///< -1: no key
    } cases[] = {
        {"in range", 3, 3, 3},
        {"at the number of cars", 5, 0, 0},
        {"far beyond", 7, 0, 0},
        {"negative", -2, 0, 0},
        {"no key keeps the current car", std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::deleteAll();
        InputDefaults::InputsNoData(InputDefaults::Writer::RaceScene);
        // With two players slot 1 reads its stored choice as slot 0 does, so both can be checked
        // against the same row.
        Prefs::setInt(PrefKeys::HowManyPlayers, 2);
        for (int slot : {0, 1})
            if (c.stored) Prefs::setInt(PrefKeys::carLastSelection(slot), *c.stored);
        // Five cars make 0 to 4 valid, which puts a stored 5 just past the end. Slot 2 belongs to
        // a bot and is not checked.
        screen({5, 5, 2});
        open();
        for (int slot : {0, 1}) {
            EXPECT_EQ(current(slot), c.expected) << "slot " << slot;
            EXPECT_EQ(storedIndex(slot), c.storedAfter) << "slot " << slot;
            EXPECT_EQ(shown(slot), carName(slot, c.expected));
        }
    }
}

TEST_F(CarSelectionTest, BotsDrawARandomCarAndPlayer2KeepsTheirs) {
    // One draw per slot, in slot order, each from that slot's cars.
    auto expectedDraws = [](std::uint64_t seed) {
        Random::seed(seed);
        std::vector<int> draws;
        for (int count : {4, 4, 4, 4}) draws.push_back(Random::range(0, count));
        Random::seed(seed);
        return draws;
    };
    std::map<int, int> seen;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Prefs::setInt(PrefKeys::HowManyPlayers, 1);
        Prefs::setInt(PrefKeys::carLastSelection(1), 3);
        screen({4, 4, 4, 4});
        // Computed right before opening: any random draw between the second seeding and open()
        // would shift the bots' cars.
        const std::vector<int> draws = expectedDraws(seed);
        open();
        for (int slot = 1; slot < 4; ++slot) {
            EXPECT_EQ(current(slot), draws[static_cast<std::size_t>(slot)]) << "slot " << slot;
            EXPECT_EQ(storedIndex(slot), current(slot)) << "the race reads the bots' cars from the store";
            // Six seeds with three bots each give 18 draws from four cars, of which at least three
            // different ones must turn up.
            ++seen[current(slot)];
        }
    }
    EXPECT_GE(seen.size(), 3u) << "bots do not all get the same car";

    // With two players slot 1 is player 2's stored choice, not a draw.
    Prefs::setInt(PrefKeys::HowManyPlayers, 2);
    screen({4, 4, 4, 4});
    open();
    EXPECT_EQ(current(1), 3);
}

TEST_F(CarSelectionTest, KeysBrowseThePlayersOwnSlots) {
    struct Case {
        const char* what;
        int players;
        // Written over the default bindings for this row.
        std::vector<std::pair<const char*, const char*>> bindings;
        std::vector<KeyCode> keys; ///< pressed in the same frame
        // Steps are relative to the starting car: -1 means the slot ends one car earlier.
        int slot0, slot1;          ///< change of each slot, in steps
    } cases[] = {
        {"right arrow", 1, {}, {KeyCode::RightArrow}, +1, 0},
        {"left arrow", 1, {}, {KeyCode::LeftArrow}, -1, 0},
        {"player 2's key with one player", 1, {}, {KeyCode::A}, 0, 0},
        {"player 2's keys with two players", 2, {}, {KeyCode::D}, 0, +1},
        {"player 2 left", 2, {}, {KeyCode::A}, 0, -1},
        {"player 1 on A/D: A", 1, {{"PP_1_Desktop_Left", "A"}, {"PP_1_Desktop_Right", "D"}}, {KeyCode::A}, -1, 0},
        {"player 1 on A/D: the arrow still works", 1, {{"PP_1_Desktop_Left", "A"}, {"PP_1_Desktop_Right", "D"}},
         {KeyCode::LeftArrow}, -1, 0},
        {"an unbound key earlier in the order hides a bound one", 1, {}, {KeyCode::Q, KeyCode::RightArrow}, 0, 0},
        {"a key bound to nothing", 1, {}, {KeyCode::Return}, 0, 0},
        {"pad button", 1, {{"PP_1_Pad_Right", "Joystick1Button5"}}, {KeyCode::Joystick1Button5}, +1, 0},
        {"player 2's pad button", 2, {{"PP_2_Pad_Left", "Joystick2Button4"}}, {KeyCode::Joystick2Button4}, 0, -1},
        {"player 2's pad button with one player", 1, {{"PP_2_Pad_Left", "Joystick2Button4"}}, {KeyCode::Joystick2Button4}, 0, 0},
        {"another pad's button", 1, {{"PP_1_Pad_Right", "Joystick1Button5"}}, {KeyCode::Joystick2Button5}, 0, 0},
    };
    screen({5, 5});
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the defaults back first, so a row does not inherit the keys bound by the row before
        // it.
        InputDefaults::InputsNoData(InputDefaults::Writer::RaceScene);
        for (auto [key, value] : c.bindings) Prefs::setString(key, value);
        Prefs::setInt(PrefKeys::HowManyPlayers, c.players);
        // Car 2 is the middle of five, so a step either way lands on 1 or 3 without wrapping.
        setCurrent(0, 2);
        setCurrent(1, 2);
        // Keys tapped together count as one press. With Q and the right arrow, the screen takes Q,
        // finds it bound to nothing and does not look further.
        for (KeyCode k : c.keys) input.tap(k);
        frames(2);
        EXPECT_EQ(current(0), 2 + c.slot0);
        EXPECT_EQ(current(1), 2 + c.slot1);
    }
    EXPECT_TRUE(selection->l_gamepadNames.empty());
    input.setJoystickNames({"Pad One", "Pad Two"});
    input.tap(KeyCode::B);
    frames(1);
    // The listed number counts from 0, while binding names count pads from 1: "Pad One : 0" is the
    // pad of Joystick1 bindings.
    EXPECT_EQ(selection->l_gamepadNames, (std::vector<std::string>{"Pad One : 0", "Pad Two : 1"}));

    // Nothing browses while the screen is hidden.
    page->setActive(false);
    input.tap(KeyCode::RightArrow);
    frames(2);
    // Still the 2 set for the last row, whose key came from another pad and moved nothing.
    EXPECT_EQ(current(0), 2);
}

TEST_F(CarSelectionTest, AStickBrowsesOncePerPush) {
    struct Case {
        const char* what;
        int players;
        const char *left, *right;
        int pad;         ///< 1 or 2
        const char* axis; ///< pushed
        // The step expected per push; 0 means the push must be ignored.
        int slot, steps; ///< which slot moves, by how much per push
    } cases[] = {
        {"one axis for both ways, right", 1, "Joystick1Axis1", "Joystick1Axis1", 1, "Joystick1Axis1", 0, +1},
        {"one axis for both ways, left", 1, "Joystick1Axis1", "Joystick1Axis1", 1, "-Joystick1Axis1", 0, -1},
        {"left and right on their own axes", 1, "Joystick1Axis1", "Joystick1Axis4", 1, "Joystick1Axis4", 0, +1},
        {"an axis bound to nothing", 1, "Joystick1Axis1", "Joystick1Axis1", 1, "Joystick1Axis2", 0, 0},
        {"the second pad with two players", 2, "Joystick2Axis1", "Joystick2Axis1", 2, "Joystick2Axis1", 1, +1},
        {"the second pad with one player", 1, "Joystick2Axis1", "Joystick2Axis1", 2, "Joystick2Axis1", 1, 0},
    };
    // Nine cars, starting from car 4, leave room for two steps either way, to 6 or 2, without a
    // wrap.
    screen({9, 9});
    input.setJoystickNames({"Pad One", "Pad Two"});
    open();
    // One latch per connected pad. It stops a held stick from browsing on every frame.
    ASSERT_EQ(selection->l_gamepadActivateJoystick.size(), 2u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::setInt(PrefKeys::HowManyPlayers, c.players);
        const std::string player = std::to_string(c.pad);
        Prefs::setString("PP_" + player + "_Pad_Left", c.left);
        Prefs::setString("PP_" + player + "_Pad_Right", c.right);
        setCurrent(0, 4);
        setCurrent(1, 4);
        const bool negative = c.axis[0] == '-';
        // A leading minus marks a push to the negative side and is not part of the axis name:
        // "-Joystick1Axis1" pushes Joystick1Axis1 to -1.
        const std::string axis = c.axis + (negative ? 1 : 0);
        const float push = negative ? -1.0f : 1.0f;
        input.setAxis(axis, push);
        frames(30); // held: one step
        EXPECT_EQ(current(c.slot), 4 + c.steps);
        // 0.2 is near enough to the centre to free the latch without a full release, so the
        // following 0.8 counts as a second push.
        input.setAxis(axis, 0.2f * push); // back inside the dead band
        frames(2);
        input.setAxis(axis, 0.8f * push);
        frames(10);
        // Two pushes from car 4 with a step of +1 end on 6.
        EXPECT_EQ(current(c.slot), 4 + 2 * c.steps);
        EXPECT_EQ(current(1 - c.slot), 4) << "the other slot keeps its car";
        // Lets go of the stick, so the next row starts with a free latch.
        input.setAxis(axis, 0);
        frames(2);
    }
}

TEST_F(CarSelectionTest, APadPluggedInLaterGetsItsLatch) {
    screen({4, 4});
    open();
    EXPECT_TRUE(selection->l_gamepadActivateJoystick.empty());
    input.setJoystickNames({"Late Pad"});
    // The pad appears and is pushed before the screen has seen it, so the latch has to be made
    // before the push is handled.
    input.setAxis("Joystick1Axis1", 1);
    frames(20);
    // Twenty frames of holding move a single step, from 0 to 1.
    EXPECT_EQ(current(0), 1);
    // True while the push is held, false again once the stick is centred.
    EXPECT_EQ(selection->l_gamepadActivateJoystick, (std::vector<bool>{true}));
    input.setAxis("Joystick1Axis1", 0);
    frames(1);
    EXPECT_EQ(selection->l_gamepadActivateJoystick, (std::vector<bool>{false}));
}

TEST_F(CarSelectionTest, ComingBackFromTheTrackPageRefillsOnlyEmptySlots) {
    screen({3, 3, 3});
    GameObject& managerObject = scene().create("Canvas_MainMenu");
    Menu_Manager& menu = *managerObject.add<Menu_Manager>();
    selection->menuManager = &menu;
    // The screen compares this with the menu's current page to tell a return from the track page
    // from a fresh opening.
    selection->trackPageNumber = 3;
    open();
    GameObject* slot0 = preview(0);
    const int slot2 = current(2);

    // Back from the track page: what is shown stays; an emptied slot is filled from the store.
    page->setActive(false);
    menu.CurrentPage = 3;
    // One frame with the page hidden, so the screen sees it close before it is shown again.
    frames(1);
    GameObject& emptied = pivot(2).transform.child(0)->gameObject();
    // Destroying takes effect later in the frame, so the car is detached first to leave the pivot
    // empty at once.
    emptied.transform.setParent(nullptr);
    scene().destroy(&emptied);
    // A different car from the one shown before, so the result proves that the store was read:
    // after car 2 this gives 0.
    Prefs::setInt(PrefKeys::carLastSelection(2), (slot2 + 1) % 3);
    page->setActive(true);
    frames(1);
    EXPECT_EQ(preview(0), slot0) << "slot 0 is not reloaded";
    EXPECT_EQ(current(2), (slot2 + 1) % 3);
    EXPECT_EQ(shown(2), carName(2, current(2)));

    // From any other page the screen opens afresh.
    page->setActive(false);
    // Any page but the track page's number makes the next opening a fresh one, which builds new
    // previews.
    menu.CurrentPage = 1;
    frames(1);
    page->setActive(true);
    frames(1);
    EXPECT_NE(preview(0), slot0);
}

TEST_F(CarSelectionTest, AnEmptyTemplateIsReportedAndLeavesTheSlotBare) {
    screen({2, 2});
    // A copy, so one template can be emptied without touching the inventory the screen was built
    // with.
    auto inv = std::make_shared<InventoryCar>(*selection->inventoryItemCar);
    inv->inventoryItem[1].Cars[1] = Template{};
    selection->inventoryItemCar = inv;
    open();
    // Capturing starts after opening, because slot 1 may have drawn the empty car there and
    // reported it already.
    Log::Capture log = Log::capture();
    // Starts from car 0, so the step goes to car 1, the empty one.
    setCurrent(1, 0);
    selection->NextCar(1);
    EXPECT_EQ(pivot(1).transform.childCount(), 0);
    EXPECT_EQ(storedIndex(1), 1) << "the index is stored all the same";
    ASSERT_EQ(log.lines().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks how the line
    // begins.
    EXPECT_EQ(log.lines()[0].rfind("VKZ Creator : You need to add a car on slot 1 for player 2", 0), 0u) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("Canvas_MainMenu"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("CheckCarSelection"), std::string::npos);
}

TEST_F(CarSelectionTest, CarNamesGoToTheLabelsOfTheirSlot) {
    screen({3, 3, 3});
    GameObject& layout = scene().create("CarSelection_J4Plus");
    // Builds a label as the layout has it: the name text is a child of an image, and the image
    // carries the player's suffix and may be inactive.
    auto chip = [&](const std::string& name, bool active) -> Text& {
        GameObject& image = scene().create(name, &layout.transform);
        image.add<Image>();
        image.setActive(active);
        return *scene().create("Name", &image.transform).add<Text>();
    };
    // The suffix counts players from 1, so _J2 belongs to slot 1 and _J3 to slot 2.
    Text& j2 = chip("Chip_J2", true);
    Text& j2Hidden = chip("CpuCard_Name_J2", false);
    Text& j3 = chip("Chip_J3", true);
    Text& j1 = chip("Chip_J1", true);
    auto* refs = scene().create("ObjectsReference").add<objRef_MainMenu>();
    refs->carSelection_J4Plus = &layout;
    Text& card = *scene().create("CardName").add<Text>();
    // Slot 0 writes to this label of its own, which is why Chip_J1 in the layout has to stay
    // empty.
    selection->ListOfCars[0].txt_CarName = &card;
    selection->b_DisplayCarName = true;
    open();
    EXPECT_EQ(card.text, shown(0));
    EXPECT_EQ(j2.text, shown(1));
    EXPECT_EQ(j2Hidden.text, shown(1)) << "hidden labels too";
    EXPECT_EQ(j3.text, shown(2));
    EXPECT_EQ(j1.text, "") << "player 1's name is not in that layout";
    selection->b_DisplayCarName = false;
    // With names switched off the car still changes, while the label keeps the old name; the two
    // must therefore differ.
    selection->NextCar(2);
    EXPECT_NE(j3.text, shown(2));
}

TEST_F(CarSelectionTest, PanelsFollowTheModeAndThePlayerCount) {
    screen({2, 2, 2, 2});
    auto* refs = scene().create("ObjectsReference").add<objRef_MainMenu>();
    auto* tracks = scene().create("TrackSelection").add<TrackSelection>();
    auto object = [&](const char* name) { return &scene().create(name); };
    refs->carSelection_J4Plus = object("J4Plus");
    refs->J4Plus_J2_Camera3D = object("Camera3D");
    tracks->J2 = object("J2");
    tracks->J3 = object("J3");
    tracks->J4 = object("J4");
    tracks->Buttons_Choose_Car = object("Buttons");
    tracks->TextPlayer2 = scene().create("TextPlayer2").add<Text>();
    frames(1); // the screen finds both holders at start

    struct Case {
        const char* mode;
        int players;
        bool moreThan4;
        std::vector<bool> shown; ///< J2, J3, J4, J4Plus, its player-2 camera, player 2's buttons
        const char* heading;
    } cases[] = {
        {"Arcade", 1, true, {false, false, false, true, true, false}, "CPU"},
        {"Arcade", 2, true, {true, false, false, true, false, true}, "P2"},
        {"Championship", 2, true, {true, false, false, true, false, true}, "P2"},
        {"Arcade", 1, false, {true, true, true, false, true, false}, "CPU"},
        {"TimeTrial", 1, true, {false, false, false, false, true, false}, "CPU"},
    };
    // The rows share the same objects, so each has to switch off what the one before left on as
    // well as show its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.players) + (c.moreThan4 ? "" : " four cars"));
        Prefs::setString(PrefKeys::Which_GameMode, c.mode);
        Prefs::setInt(PrefKeys::HowManyPlayers, c.players);
        refs->showMoreThan4Cars = c.moreThan4;
        // Called directly: the page stays hidden, so this does not depend on any preview.
        selection->showSlotPanels();
        // The order must match the columns of the table, since the two lists are compared as
        // wholes.
        const std::vector<bool> shown{tracks->J2->activeSelf(), tracks->J3->activeSelf(), tracks->J4->activeSelf(),
                                      refs->carSelection_J4Plus->activeSelf(), refs->J4Plus_J2_Camera3D->activeSelf(),
                                      tracks->Buttons_Choose_Car->activeSelf()};
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(tracks->TextPlayer2->text, c.heading);
    }
}

TEST_F(CarSelectionTest, LeavingTheInputMenuReloadsEveryCarsBindings) {
    CarTuning tuning;
    tuning.name = "Racer";
    std::vector<CarController*> cars;
    for (int player : {1, 2}) {
        // Cars made straight from a template, with no selection screen around them: the update has
        // to find them in the scene.
        GameObject& car = scene().instantiate(CarTemplates::makeTemplate(tuning));
        cars.push_back(car.get<CarController>());
        cars.back()->playerNumber = player;
    }
    auto* update = scene().create("Btn_ExitInputs").add<UpdateCarSettingInUI>();
    // Changed after the cars exist, so they can know the new values only through the update call.
    Prefs::setString("PP_1_Desktop_Left", "J");
    Prefs::setString("PP_2_Pad_Right", "Joystick2Axis4");
    update->updateAllCarInputsWhenExitInputMenu();
    // A desktop binding arrives as a key code and a pad binding as its axis name, each on the car
    // with that player's number.
    EXPECT_EQ(cars[0]->key_Left, KeyCode::J);
    EXPECT_EQ(cars[1]->Input_Right, "Joystick2Axis4");
}
} // namespace
