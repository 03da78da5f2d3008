/*
 * Checks which car-selection panels show when the player returns from the track page. Each case
 * builds a fresh scene in a known state, stores the game mode and player count, calls
 * BackFromTrackSelection and compares the visible objects as a string of ones and zeros. The
 * results are read straight after the call, with no frame in between.
 */
#include <gtest/gtest.h>
#include "data/PrefKeys.hpp"
#include "frontend/TrackSelection.hpp"
#include "frontend/objRef_MainMenu.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"

namespace {
class TrackSelectionTest : public EngineFixture {
protected:
    TrackSelectionTest() { Prefs::openInMemory(); }

    /// Everything shown but player 2's panel and the large layout; the heading unset.
    void build(bool moreThan4, bool onlyP1andP2) {
        scene().clear();
        refs = scene().create("ObjectsReference").add<objRef_MainMenu>();
        refs->showMoreThan4Cars = moreThan4;
        refs->showOnlyP1andP2 = onlyP1andP2;
        refs->carSelection_J4Plus = &scene().create("J4Plus");
        refs->J4Plus_J2_Camera3D = &scene().create("J4Plus_J2_Camera3D");
        selection = scene().create("TrackSelection").add<TrackSelection>();
        selection->J2 = &scene().create("J2");
        selection->J3 = &scene().create("J3");
        selection->J4 = &scene().create("J4");
        selection->button_Trial = &scene().create("Btn_Trial");
        selection->Buttons_Choose_Car = &scene().create("Buttons_Choose_Car");
        selection->TextPlayer2 = scene().create("TextPlayer2").add<Text>();
        // The question mark shows whether the heading was written at all; with three players it is
        // still there.
        selection->TextPlayer2->text = "?";
        // The state before the call reads 0110111 in panels, a mix of shown and hidden, so a case
        // can reveal objects that were switched on as well as off.
        selection->J2->setActive(false);
        refs->carSelection_J4Plus->setActive(false);
    }
    /// Which of J2, J3, J4, the large layout, its player-2 camera, the time-trial button and
    /// player 2's browse buttons show.
    std::string panels() const {
        std::string out;
        for (const Ref<GameObject>& o : {selection->J2, selection->J3, selection->J4, refs->carSelection_J4Plus,
                                         refs->J4Plus_J2_Camera3D, selection->button_Trial, selection->Buttons_Choose_Car})
            out += o->activeSelf() ? '1' : '0';
        return out;
    }
    objRef_MainMenu* refs = nullptr;
    TrackSelection* selection = nullptr;
};
} // namespace

TEST_F(TrackSelectionTest, GoingBackToTheCarPageShowsThePanelsOfTheModeAndPlayerCount) {
    struct Case {
        const char* mode;
        int players;
        bool moreThan4, onlyP1andP2;
        const char* panels; ///< J2 J3 J4 J4Plus camera trial browse
        const char* heading;
    };
    // In these cases one player gives the heading CPU, keeps the player-2 camera and hides the
    // browse buttons, and two players do the reverse. For example, Arcade with two players turns
    // 0110111 into 1001001: J2 and the large layout appear, while J3, J4, the camera and the trial
    // button go. With three players just the large layout changes, from 0110111 to 0111111.
    const Case cases[] = {
        {"Arcade", 1, true, false, "0001110", "CPU"},
        {"Arcade", 2, true, false, "1001001", "P2"},
        {"Championship", 2, true, true, "1000001", "P2"},
        {"Arcade", 1, false, false, "1110110", "CPU"},
        {"TimeTrial", 1, true, false, "0000110", "CPU"},
        {"TimeTrial", 2, true, false, "0001101", "P2"}, // two players bring the large layout back
        {"", 2, true, false, "0111101", "P2"},
        {"Arcade", 3, true, false, "0111111", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.players));
        build(c.moreThan4, c.onlyP1andP2);
        Prefs::setString(PrefKeys::Which_GameMode, c.mode);
        Prefs::setInt(PrefKeys::HowManyPlayers, c.players);
        selection->BackFromTrackSelection();
        EXPECT_EQ(panels(), c.panels);
        EXPECT_EQ(selection->TextPlayer2->text, c.heading);
    }
}
