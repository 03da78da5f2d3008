#include "frontend/MenuTransition.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/v2_Championship.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "race/ChampionshipFixture.hpp"

namespace {
/// A scene with a page manager holding the press-any-key page (0) and the loading page (1),
/// and a championship of three tracks, each a scene of the build list.
class MenuTransitionTest : public ChampionshipFixture {
protected:
    MenuTransitionTest() {
        for (const char* name : {"Here", "T0", "T1", "T2"})
            engine.scenes().add(name, [name](Scene& s) { s.create(std::string(name) + "Root"); });
        engine.scenes().loadNow(0);
        manager = &addManager(scene(), inventory({{"T0", "T1", "T2"}}, {true}));
        buildPages();
    }
    /// The two pages in the scene now, both hidden.
    void buildPages() {
        GameObject& canvas = scene().create("Canvas_MainMenu");
        menu = canvas.add<Menu_Manager>();
        GameObject& keyPage = scene().create("Page_PressAnyKey", &canvas.transform);
        keyPage.add<CanvasGroup>();
        GameObject& loading = scene().create("Page_Loading", &canvas.transform);
        loading.add<CanvasGroup>();
        menu->collectPages();
        transition = keyPage.add<MenuTransition>();
        transition->canvasMainMenu = menu;
        transition->canvasGroup = loading.get<CanvasGroup>();
        keyPage.setActive(false);
        loading.setActive(false);
        frames(1);
    }
    bool loaded(const char* name) { return scene().name() == name; }

    championshipM* manager = nullptr;
    Menu_Manager* menu = nullptr;
    MenuTransition* transition = nullptr;
};
} // namespace

TEST_F(MenuTransitionTest, AKeyHeldAsThePageOpensStartsTheLoadOnlyAfterHalfASecond) {
    v2_Championship& selection = *scene().create("Selection").add<v2_Championship>();
    selection.champManager = manager;
    transition->objChampionship = &selection;
    input.press(KeyCode::Return); // still down from the press that opened the page
    transition->F_OpenWithButton(0);
    runSeconds(0.45);
    EXPECT_FALSE(transition->b_isLoadingTrack);
    EXPECT_EQ(menu->CurrentPage, 0);
    runSeconds(0.1);
    EXPECT_TRUE(transition->b_isLoadingTrack);
    EXPECT_EQ(menu->CurrentPage, 1) << "the loading page shows while the track loads";
    ASSERT_TRUE(engine.runUntil([&] { return loaded("T0"); }, 60));
}

TEST_F(MenuTransitionTest, TheRaceScenesPageLoadsTheNextTrackOrRestartsWithThePointsCleared) {
    struct Case {
        int button;
        const char* track;
        bool pointsKept;
    };
    for (const Case& c : {Case{0, "T1", true}, Case{1, "T0", false}}) {
        SCOPED_TRACE(c.track);
        transition->b_isMainMenu = false;
        manager->currentTrackInTheList = 1; // the standings have moved on to the second track
        manager->listScore = {4, 3, 2, 1};
        transition->F_OpenWithButton(c.button);
        input.tap(KeyCode::Mouse0);
        runSeconds(0.6);
        input.tap(KeyCode::Mouse0);
        ASSERT_TRUE(engine.runUntil([&] { return loaded(c.track); }, 60));
        EXPECT_EQ(manager->listScore.empty(), !c.pointsKept);
        EXPECT_EQ(manager->currentTrackInTheList, c.pointsKept ? 1 : 0);
        engine.scenes().loadNow(0); // the next case opens the page again in a fresh scene
        buildPages();
    }
}
