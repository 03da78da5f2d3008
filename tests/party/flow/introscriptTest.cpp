/*
 * Presses the intro's start button and follows the frames after it: the start panel gives way to
 * the logo at once, and the scene turns from Start to PartyMenu between 1.9 and 2.05 seconds
 * later.
 */
#include "party/flow/introscript.hpp"
#include "party/flow/PartyFlowFixture.hpp"

namespace {
class introscriptTest : public PartyFlowFixture {};
} // namespace

TEST_F(introscriptTest, IntroShowsTheLogoForTwoSecondsThenThePartyMenu) {
    introscript& intro = *object("IntroScript").add<introscript>();
    GameObject& start = object("StartPanel");
    GameObject& logo = object("LogoPanel");
    logo.setActive(false);
    intro.startpan = &start;
    intro.zeltopan = &logo;
    frames(1);
    intro.startbutton();
    EXPECT_FALSE(start.activeSelf());
    EXPECT_TRUE(logo.activeSelf());
    runSeconds(1.9);
    EXPECT_EQ(scene().name(), "Start");
    runSeconds(0.15);
    EXPECT_EQ(scene().name(), "PartyMenu");
}
