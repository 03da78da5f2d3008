#include <string>
#include "platform/ui/widgets/Button.hpp"
#include "race/RaceFixture.hpp"
#include "race/RaceResultPlaceholder.hpp"

TEST_F(RaceFixture, ResultPlaceholderListsTheBoardAndRacesAgain) {
    setMode(PrefKeys::ModeArcade, 1);
    build();
    GameObject& page = RaceResultPlaceholder::buildPage(scene(), menu->gameObject().transform, "Results", true);
    frames(2);
    lap->trackLengthReference = 100;
    gm->RaceStart();
    for (int n = 1; n <= 4; ++n) drive(n, 1, 10.0f * n);
    frames(1);
    lap->Timer = 75.5f;
    drive(4, 4, 0.1f);
    cross(4);
    frames(1);

    page.setActive(true);
    frames(1);
    const std::string board = page.get<RaceResultPlaceholder>()->txt_Board->text;
    EXPECT_EQ(board.find("1. Car_3_0  Bot  1:15:500"), 0u) << board;
    EXPECT_NE(board.find("4. Car_0_0  Player 1  --"), std::string::npos) << board;

    engine.scenes().add(scene().name(), [](Scene& s) { s.create("Fresh"); });
    page.transform.find("btn_Restart")->gameObject().get<Button>()->press();
    frames(1);
    EXPECT_TRUE(scene().find("Fresh"));
}
