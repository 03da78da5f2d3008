/*
 * Lets only car 4, a bot, finish a race while the results page is hidden, then shows the page and
 * checks that its text lists the current board, with a time for the finisher and dashes for the
 * others.
 */
#include <string>
#include "race/RaceFixture.hpp"
#include "race/RaceResultPlaceholder.hpp"

TEST_F(RaceFixture, ResultPlaceholderListsTheBoardWhileShown) {
    setMode(PrefKeys::ModeArcade, 1);
    build();
    GameObject& page = scene().create("Results", &menu->gameObject().transform);
    auto* board = page.add<RaceResultPlaceholder>();
    board->txt_Board = scene().create("Board", &page.transform).add<Text>();
    page.setActive(false);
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
    const std::string text = board->txt_Board->text;
    // Index 0 means the winner's line opens the text.
    EXPECT_EQ(text.find("1. Car_3_0  Bot  1:15:500"), 0u) << text;
    EXPECT_NE(text.find("4. Car_0_0  Player 1  --"), std::string::npos) << text;
}
