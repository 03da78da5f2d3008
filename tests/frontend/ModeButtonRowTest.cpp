/*
 * Checks that the row of game-mode buttons follows the stored player count: which buttons show,
 * where they stand, how the focus moves between them and what the caption says. The test changes
 * only the preference and runs a frame, with no call to the row, so the row has to notice the
 * change by itself.
 */
#include "data/PrefKeys.hpp"
#include "frontend/ModeButtonRow.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"

namespace {
class ModeButtonRowTest : public EngineFixture {
protected:
    ModeButtonRowTest() {
        Prefs::openInMemory();
        Transform& page = UiBuilder::canvas(scene(), "Canvas").transform;
        for (const char* name : {"Arcade", "TimeTrial", "Championship"}) modes.push_back(&UiBuilder::button(page, name, name));
        back = &UiBuilder::button(page, "Back", "Back");
        row = page.gameObject().add<ModeButtonRow>();
        for (Button* m : modes) row->modes.emplace_back(m);
        row->onePlayerOnly = modes[1];
        row->back = back;
        row->players = &UiBuilder::text(page, "Players", "");
        // Just the mode is set here. The selectOn links that the test reads are left for the row
        // to fill in.
        for (Button* b : {modes[0], modes[1], modes[2], back}) b->navigation.mode = Navigation::Mode::Explicit;
    }
    float x(int mode) const { return RectTransform::of(modes[mode]->gameObject()).anchoredPosition.x; }
    std::vector<Button*> modes;
    Button* back = nullptr;
    ModeButtonRow* row = nullptr;
};
} // namespace

TEST_F(ModeButtonRowTest, TimeTrialIsOfferedToOnePlayerOnlyAndTheRowClosesUp) {
    // No player count has been stored at this point, and the row takes that as one player.
    frames(1);
    EXPECT_TRUE(modes[1]->gameObject().activeSelf());
    EXPECT_EQ(row->players->text, "1 player");
    EXPECT_FLOAT_EQ(x(0), -340);
    EXPECT_FLOAT_EQ(x(1), 0);
    EXPECT_FLOAT_EQ(x(2), 340);
    EXPECT_EQ(modes[0]->navigation.selectOnRight.get(), modes[1]);
    EXPECT_EQ(modes[0]->navigation.selectOnLeft.get(), modes[2]); // wraps
    EXPECT_EQ(modes[2]->navigation.selectOnDown.get(), back);
    EXPECT_EQ(back->navigation.selectOnUp.get(), modes[0]);

    Prefs::setInt(PrefKeys::HowManyPlayers, 2);
    frames(1);
    EXPECT_FALSE(modes[1]->gameObject().activeSelf());
    EXPECT_EQ(row->players->text, "2 players");
    // Neighbours stand 340 apart, centred on 0: three buttons give -340, 0, 340, and two give -170
    // and 170.
    EXPECT_FLOAT_EQ(x(0), -170);
    EXPECT_FLOAT_EQ(x(2), 170);
    EXPECT_EQ(modes[0]->navigation.selectOnRight.get(), modes[2]);
    EXPECT_EQ(modes[2]->navigation.selectOnRight.get(), modes[0]);
    // With two buttons left, both directions lead to the other one, so no link may still point at
    // the hidden button.
    EXPECT_EQ(modes[2]->navigation.selectOnLeft.get(), modes[0]);

    Prefs::setInt(PrefKeys::HowManyPlayers, 1);
    frames(1);
    EXPECT_TRUE(modes[1]->gameObject().activeSelf());
    EXPECT_EQ(modes[2]->navigation.selectOnLeft.get(), modes[1]);
    EXPECT_FLOAT_EQ(x(0), -340);
}
