/*
 * Builds the real main menu from MenuRecipe and works its car page as players do, by mouse, keys
 * and pad. Pages are changed through Menu_Manager, CarSelection holds the slots with their cars,
 * and Prefs holds the choices, so the tests act on one of these and read the others. A preview is
 * a car under its slot's pivot, drawn by a camera of its own into an area of a card; one test
 * checks this in the frame that the renderer builds.
 */
#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuRecipe.hpp"
#include "data/InventoryCar.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/CarSelection.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/TrackSelection.hpp"
#include "frontend/objRef_MainMenu.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"

namespace {
// Layout, clicks and the frame's views are all worked out for this size, so that their pixels can
// be compared.
constexpr ScreenSize kScreen{1280, 720};

// Starts with the menu loaded and empty prefs. The pointers belong to the scene and are looked up
// by the names that MenuRecipe gives its objects, so a renamed object has to be renamed here too.
class CarsPageTest : public EngineFixture {
protected:
    CarsPageTest() {
        Prefs::openInMemory();
        // A fixed seed makes random picks the same on every run.
        Random::seed(5);
        engine.scenes().add("MainMenu", [](Scene& s) { MenuRecipe::build(s, {}); });
        engine.scenes().loadNow(0);
        frames(2);
        menu = scene().find("Canvas_MainMenu")->get<Menu_Manager>();
        selection = scene().findFirst<CarSelection>();
        refs = scene().find("ObjectsReference")->get<objRef_MainMenu>();
        tracks = scene().find("TrackSelection")->get<TrackSelection>();
    }
    void show(MenuPage page) {
        menu->GoToOtherPageWithHisNumber(static_cast<int>(page));
        frames(2);
    }
    int page() const { return menu->CurrentPage; }
    GameObject* preview(int slot) const {
        Transform& pivot = selection->ListOfCars[static_cast<std::size_t>(slot)].pivotToSpawnCar->transform;
        // Gives null for an empty pivot and also for one holding more than one child, so a car
        // left beside its successor does not pass as a preview.
        return pivot.childCount() == 1 ? &pivot.child(0)->gameObject() : nullptr;
    }
    /// Clicks the middle of a widget with the mouse.
    void click(const GameObject& widget) {
        const UiRect r = RectTransform::frameOf(widget, kScreen.width, kScreen.height).screenRect();
        // The mouse counts y from the opposite edge: a centre at 100 on the 720 high screen is
        // clicked at 620.
        input.setMousePosition({r.center().x, static_cast<float>(kScreen.height) - r.center().y});
        // The pointer rests on the widget for a frame before the button goes down.
        frames(1);
        input.tap(KeyCode::Mouse0);
        frames(2);
    }
    GameObject& widget(const GameObject& card, const std::string& path) const {
        Transform* t = card.transform.find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }

    Menu_Manager* menu = nullptr;
    CarSelection* selection = nullptr;
    objRef_MainMenu* refs = nullptr;
    TrackSelection* tracks = nullptr;
};

TEST_F(CarsPageTest, ThePageFillsBothHoldersAndHasASlotPerInventorySlot) {
    for (const Ref<GameObject>* o : {&refs->carSelection_J1, &refs->carSelection_J2, &refs->carSelection_J3,
                                     &refs->carSelection_J4, &refs->carSelection_J4Plus, &refs->J4Plus_J2_Camera3D,
                                     &tracks->J2, &tracks->J3, &tracks->J4, &tracks->Buttons_Choose_Car})
        EXPECT_TRUE(*o);
    // Track and car pages must share one CarSelection, or they would work on different slots.
    EXPECT_EQ(tracks->carSelection.get(), selection);
    ASSERT_TRUE(tracks->TextPlayer2);
    EXPECT_TRUE(refs->showMoreThan4Cars);
    ASSERT_EQ(selection->ListOfCars.size(), selection->inventoryItemCar->inventoryItem.size());
    ASSERT_GE(selection->ListOfCars.size(), 2u);
    for (const _ListOfCars& slot : selection->ListOfCars) EXPECT_TRUE(slot.pivotToSpawnCar);
    EXPECT_EQ(preview(0), nullptr) << "no car is made before the page is shown";
}

TEST_F(CarsPageTest, EachPlayerSeesALivePreviewOfTheirCar) {
    struct Case {
        int players;
        const char* slot1Card; ///< the card that shows slot 1
        const char* heading;
    } cases[] = {{1, "CpuCard", "CPU"}, {2, "CarSelection_J2", "P2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        Prefs::setInt(PrefKeys::HowManyPlayers, c.players);
        // Going by way of the mode page makes the car page set itself up again for the new player
        // count; coming back from the track page would keep the old cars.
        show(MenuPage::Mode);
        show(MenuPage::Cars);
        EXPECT_EQ(tracks->TextPlayer2->text, c.heading);

        // Which preview cameras draw, and where.
        std::vector<const Camera*> previews;
        for (const Camera* cam : scene().findAll<Camera>())
            if (cam->draws() && cam->viewportArea) previews.push_back(cam);
        ASSERT_EQ(previews.size(), 2u);
        const std::string cards[2] = {"CarSelection_J1", c.slot1Card};
        const RendererFrame frame = engine.system<Renderer>().buildFrame(kScreen);
        // The two previews and the main view.
        ASSERT_EQ(frame.views.size(), 3u);
        for (int slot = 0; slot < 2; ++slot) {
            const Camera& cam = *previews[static_cast<std::size_t>(slot)];
            // Takes the cameras in slot order; this check fails if they come in another.
            EXPECT_EQ(cam.viewportArea->transform.parent()->gameObject().name, cards[slot]);
            const RendererView* view = nullptr;
            // A view is matched to its camera by its pixel rectangle, which works as long as the
            // two cards don't cover the same area.
            for (const RendererView& v : frame.views)
                if (v.viewport == cam.pixelRect(kScreen.width, kScreen.height)) view = &v;
            ASSERT_NE(view, nullptr);
            // It draws its slot's car and stage, nothing else.
            const Transform& stage = *cam.transform().parent();
            const Transform& spawn = selection->ListOfCars[static_cast<std::size_t>(slot)].pivotToSpawnCar->transform;
            bool car = false;
            for (const RendererDrawItem& item : view->opaque) {
                const Transform& t = item.renderer->transform();
                EXPECT_TRUE(t.isChildOf(stage)) << t.gameObject().name;
                // One item below the slot's pivot is enough to prove that the car is drawn; the
                // other items may belong to the stage.
                car = car || t.isChildOf(spawn);
            }
            EXPECT_TRUE(car);
            const std::string name = Prefs::getString(PrefKeys::carName(slot));
            EXPECT_FALSE(name.empty());
            // The object under the pivot is a holder, and its first child carries the name stored
            // for the slot.
            EXPECT_EQ(preview(slot)->transform.child(0)->gameObject().name, name);
        }
        // The main view draws none of the previews.
        for (const RendererView& v : frame.views) {
            // The main view is the one covering the whole screen; the previews were checked above.
            if (v.viewport != PixelRect{0, 0, kScreen.width, kScreen.height}) continue;
            for (const RendererDrawItem& item : v.opaque) ADD_FAILURE() << item.renderer->gameObject().name;
        }
    }
}

TEST_F(CarsPageTest, KeysMouseAndPadBrowseAndLeaveThePage) {
    show(MenuPage::Mode);
    show(MenuPage::Cars);
    ASSERT_EQ(page(), 2);
    EventSystem& events = *EventSystem::current();
    ASSERT_NE(events.currentSelectedGameObject(), nullptr);
    EXPECT_EQ(events.currentSelectedGameObject()->name, "Btn_Next");
    const int cars = static_cast<int>(selection->inventoryItemCar->inventoryItem[0].Cars.size());
    // Reads the stored choice anew at every call, so the checks see what the page saved and not
    // what it shows.
    auto chosen = [] { return Prefs::getInt(PrefKeys::carLastSelection(0)); };
    ASSERT_EQ(chosen(), 0);

    input.tap(KeyCode::RightArrow);
    frames(2);
    EXPECT_EQ(chosen(), 1);
    EXPECT_EQ(events.currentSelectedGameObject()->name, "Btn_Next") << "left and right browse, they do not move the focus";
    GameObject& j1 = *refs->carSelection_J1;
    click(widget(j1, "Arrows/Arrow_Left"));
    EXPECT_EQ(chosen(), 0);
    click(widget(j1, "Arrows/Arrow_Left"));
    // From the first car the left arrow wraps round to the last one.
    EXPECT_EQ(chosen(), cars - 1);
    EXPECT_EQ(events.currentSelectedGameObject()->name, "Btn_Next") << "an arrow takes no focus";
    EXPECT_EQ(widget(j1, "Name_J1/Name").get<Text>()->text, Prefs::getString(PrefKeys::carName(0)));

    // Up and down move between the two actions; Escape and pad B go back, Return goes on.
    input.tap(KeyCode::DownArrow);
    frames(2);
    EXPECT_EQ(events.currentSelectedGameObject()->name, "Btn_Back");
    input.tap(KeyCode::Escape);
    frames(2);
    // The car page is number 2, so 1 means that Escape went back; 3 at the end means that Return
    // went on.
    EXPECT_EQ(page(), 1);
    show(MenuPage::Cars);
    input.tap(KeyCode::Joystick1Button17);
    frames(2);
    EXPECT_EQ(page(), 1);
    show(MenuPage::Cars);
    input.tap(KeyCode::Return);
    frames(2);
    EXPECT_EQ(page(), 3);
}

TEST_F(CarsPageTest, BackFromTheTrackPageTheCarsStayAndFromTheModePageTheyAreDrawnAgain) {
    show(MenuPage::Cars);
    // These pointers are compared and not followed, since the cars may be gone after a change of
    // page.
    std::vector<GameObject*> shown;
    for (std::size_t s = 0; s < selection->ListOfCars.size(); ++s) shown.push_back(preview(static_cast<int>(s)));
    show(MenuPage::Tracks);
    show(MenuPage::Cars);
    // The same objects, not just the same models: coming back from the track page makes nothing
    // anew.
    for (std::size_t s = 0; s < shown.size(); ++s) EXPECT_EQ(preview(static_cast<int>(s)), shown[s]) << "slot " << s;
    show(MenuPage::Mode);
    show(MenuPage::Cars);
    // A different object shows that the slot was filled again. Index 2 needs a table of at least
    // three slots.
    EXPECT_NE(preview(2), shown[2]);
}

TEST_F(CarsPageTest, PreviewsTurnSlowly) {
    show(MenuPage::Cars);
    const Transform& pivot = selection->ListOfCars[0].pivotToSpawnCar->transform;
    const Vec3 before = pivot.forward();
    runSeconds(1);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. The angle has no sign, so either direction of turning passes.
    const float turned = std::acos(std::clamp(glm::dot(before, pivot.forward()), -1.0f, 1.0f)) * Math::Rad2Deg;
    EXPECT_GT(turned, 10);
    EXPECT_LT(turned, 60);
    EXPECT_NEAR(pivot.up().y, 1, 1e-5f) << "about the vertical";
}
} // namespace
