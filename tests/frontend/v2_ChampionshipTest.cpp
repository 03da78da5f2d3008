/*
 * Exercises the championship selection screen, which shows three slots as a window sliding over
 * the manager's list. The build method wires the screen to a manager and opens the page, after
 * which tests scroll with NextChamp and LastChamp or choose with SelectANewChampionship. The value
 * currentstartValue is the list index shown in slot 0, and names, padlocks, track counts and
 * arrows follow from it. The EventSystem holds the focus, which has to stay on something visible
 * when an arrow disappears.
 */
#include "frontend/v2_Championship.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/ChampionshipFixture.hpp"

namespace {
/// The selection screen with its three slots, arrows, confirmation group and sounds, over
/// a manager of `count` championships (track lists of 1, 2, 3 … tracks; the odd ones locked).
class v2_ChampionshipTest : public ChampionshipFixture {
protected:
    void build(int count, int lastPlayed) {
        std::vector<std::vector<std::string>> tracks;
        std::vector<bool> unlocked;
        for (int i = 0; i < count; ++i) {
            // Championship i gets i + 1 copies of one track name. Only the number of tracks
            // matters to the screen, so for i = 3 the list is "T3" four times.
            tracks.emplace_back(static_cast<std::size_t>(i + 1), "T" + std::to_string(i));
            unlocked.push_back(i % 2 == 0);
        }
        manager = &addManager(scene(), inventory(tracks, unlocked));
        manager->currentSelectedChampionship = lastPlayed;
        events = scene().create("EventSystem").add<EventSystem>();
        GameObject& page = scene().create("Page_Championship");
        // The page stays inactive while it is wired, so the screen first runs with all its
        // references set and after the manager has loaded its state.
        page.setActive(false);
        screen = page.add<v2_Championship>();
        screen->eventSystem = events;
        for (int k = 0; k < v2_Championship::kSlots; ++k) {
            const std::string n = std::to_string(k);
            GameObject& slot = scene().create("Slot" + n, &page.transform);
            slot.add<Image>();
            screen->slot_01[k] = &slot;
            screen->_Text[k] = scene().create("Name" + n, &page.transform).add<Text>();
            screen->listTextTrackNumberInTheChamp.emplace_back(scene().create("Tracks" + n, &page.transform).add<Text>());
            screen->listPadlock.emplace_back(&scene().create("Padlock" + n, &page.transform));
            screen->objSelector[k] = &scene().create("Selector" + n, &page.transform);
        }
        screen->lastChampionship = &scene().create("Last", &page.transform);
        screen->nextChampionship = &scene().create("Next", &page.transform);
        // These take the focus when an arrow is hidden: the first slot at the start of the list,
        // the last slot at its end.
        screen->newSelectedGameObject_01 = screen->slot_01.front();
        screen->newSelectedGameObject_02 = screen->slot_01.back();
        screen->Grp_YesNo_Start = &scene().create("Grp_YesNo_Start", &page.transform);
        screen->Grp_YesNo_Start->setActive(false);
        screen->btn_Validate = &scene().create("Btn_Validate", &screen->Grp_YesNo_Start->transform);
        screen->audioClick = scene().create("Click").add<AudioSource>();
        screen->audioClick->clip = AudioClip::menuSubmit();
        screen->audioClick->playOnAwake = false;
        screen->audioWrong = scene().create("Wrong").add<AudioSource>();
        screen->audioWrong->clip = AudioClip::wrong();
        screen->audioWrong->playOnAwake = false;
        frames(1); // the manager loads its state
        page.setActive(true);
        frames(1);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Ref<Text>& t : screen->_Text) out.push_back(t->text);
        return out;
    }
    GameObject* focused() const { return events->currentSelectedGameObject(); }
    // Reads the object's own flag and ignores whether its parents are active.
    bool shown(const Ref<GameObject>& obj) const { return obj->activeSelf(); }

    championshipM* manager = nullptr;
    EventSystem* events = nullptr;
    v2_Championship* screen = nullptr;
};
using Names = std::vector<std::string>;
} // namespace

TEST_F(v2_ChampionshipTest, TheWindowOpensOnTheChampionshipPlayedLast) {
    build(5, 4);
    // With 5 championships and 3 slots the window can start at 2 at most. Championship 4 then sits
    // in slot 4 - 2 = 2, which gets the focus and the selector.
    EXPECT_EQ(screen->currentstartValue, 2);
    EXPECT_EQ(names(), (Names{"Cup 2", "Cup 3", "Cup 4"}));
    EXPECT_EQ(focused(), screen->slot_01[2].get());
    EXPECT_TRUE(shown(screen->objSelector[2]));
    EXPECT_FALSE(shown(screen->objSelector[0]));
    EXPECT_FALSE(shown(screen->nextChampionship)) << "nothing lies beyond the last";
    EXPECT_TRUE(shown(screen->lastChampionship));
    // Cup 3 is locked; the others open. Track counts are 3, 4, 5.
    EXPECT_FALSE(shown(screen->listPadlock[0]));
    EXPECT_TRUE(shown(screen->listPadlock[1]));
    EXPECT_EQ(screen->listTextTrackNumberInTheChamp[1]->text, "4 Tracks");
}

TEST_F(v2_ChampionshipTest, ScrollingStopsAtTheEndWithTheArrowHiddenAndTheFocusMoved) {
    build(5, 0);
    EXPECT_FALSE(shown(screen->lastChampionship));
    EXPECT_TRUE(shown(screen->nextChampionship));
    // The focus is put on the arrow as if the player had pressed it. It stays there while the
    // arrow is visible, after the step from 0 to 1.
    events->setSelectedGameObject(screen->nextChampionship.get());
    screen->NextChamp();
    EXPECT_EQ(names(), (Names{"Cup 1", "Cup 2", "Cup 3"}));
    EXPECT_TRUE(shown(screen->nextChampionship));
    EXPECT_TRUE(shown(screen->lastChampionship));
    EXPECT_EQ(focused(), screen->nextChampionship.get());
    // The window now starts at 2 and shows the last championship, so the forward arrow goes and
    // the focus moves to the last slot.
    screen->NextChamp();
    EXPECT_EQ(names(), (Names{"Cup 2", "Cup 3", "Cup 4"}));
    EXPECT_FALSE(shown(screen->nextChampionship));
    EXPECT_EQ(focused(), screen->newSelectedGameObject_02.get());
    screen->NextChamp();
    EXPECT_EQ(screen->currentstartValue, 2) << "a further press changes nothing";
    EXPECT_EQ(names(), (Names{"Cup 2", "Cup 3", "Cup 4"}));
    screen->LastChamp();
    screen->LastChamp();
    EXPECT_EQ(screen->currentstartValue, 0);
    EXPECT_FALSE(shown(screen->lastChampionship));
    // The focus was last seen on slot 2 and not on the back arrow, yet it still moves to the first
    // slot when that arrow is hidden.
    EXPECT_EQ(focused(), screen->newSelectedGameObject_01.get());
}

TEST_F(v2_ChampionshipTest, ALockedChampionshipIsRefusedAndAnOpenOneAsksForConfirmation) {
    build(3, 0);
    // Capturing begins before the calls because the log is compared whole: each choice writes its
    // slot number and then the verdict.
    const auto log = Log::capture();
    // With 3 championships the window starts at 0, so slot numbers and championship numbers are
    // the same here.
    screen->SelectANewChampionship(1); // Cup 1 is locked
    EXPECT_TRUE(screen->audioWrong->isPlaying());
    EXPECT_FALSE(screen->audioClick->isPlaying());
    EXPECT_EQ(manager->currentSelectedChampionship, 0) << "the manager's choice stays";
    EXPECT_FALSE(shown(screen->Grp_YesNo_Start));
    screen->SelectANewChampionship(2);
    EXPECT_EQ(manager->currentSelectedChampionship, 2);
    EXPECT_EQ(screen->lastSelectedChampionship, 2);
    EXPECT_TRUE(shown(screen->Grp_YesNo_Start));
    EXPECT_EQ(focused(), screen->btn_Validate.get());
    EXPECT_TRUE(screen->audioClick->isPlaying());
    EXPECT_EQ(log.lines(), (Names{"1", "Championship can't be played", "2", "Championship can be played"}));
}

TEST_F(v2_ChampionshipTest, FewerThanThreeChampionshipsLeaveEmptySlotsThatCannotBeChosen) {
    // Both possible last choices are tried, since each puts the opening focus on a different slot.
    for (int lastPlayed : {0, 1}) {
        SCOPED_TRACE(lastPlayed);
        scene().clear();
        // The instance is static and is not part of the scene, so it is cleared separately before
        // the next manager is added.
        championshipM::instance.reset();
        build(2, lastPlayed);
        EXPECT_EQ(names(), (Names{"Cup 0", "Cup 1", ""}));
        EXPECT_EQ(screen->listTextTrackNumberInTheChamp[0]->text, "1 Track");
        EXPECT_EQ(screen->listTextTrackNumberInTheChamp[1]->text, "2 Tracks");
        EXPECT_EQ(screen->listTextTrackNumberInTheChamp[2]->text, "");
        EXPECT_FALSE(shown(screen->slot_01[2]));
        EXPECT_FALSE(shown(screen->listPadlock[2]));
        EXPECT_FALSE(shown(screen->nextChampionship));
        EXPECT_FALSE(shown(screen->lastChampionship));
        EXPECT_EQ(focused(), screen->slot_01[lastPlayed].get());
        // Scrolling either way hides the arrows again and never leaves the focus on the empty slot.
        screen->NextChamp();
        // Slot 2 is also newSelectedGameObject_02, the usual place for the focus at the end of the
        // list. Being empty here, it must be passed over for a visible object.
        EXPECT_NE(focused(), screen->slot_01[2].get());
        EXPECT_TRUE(focused() && focused()->activeSelf());
        screen->SelectANewChampionship(2);
        EXPECT_EQ(manager->currentSelectedChampionship, lastPlayed) << "an empty slot is no choice";
        EXPECT_FALSE(shown(screen->Grp_YesNo_Start));
    }
}
