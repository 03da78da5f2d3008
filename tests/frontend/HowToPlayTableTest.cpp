/*
 * Checks that a table of control labels follows the stored bindings while it is running. Each row
 * of the case list makes one text widget and one table entry with its player, device and action,
 * so a shared index ties together case, widget and expected string. One frame runs with nothing
 * stored, then bindings are written and one more frame runs, with no call on the table in between.
 */
#include "frontend/HowToPlayTable.hpp"
#include "input/BindingKey.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"

TEST_F(EngineFixture, HowToPlayTableShowsWhatTheNextRaceUses) {
    Prefs::openInMemory();
    Transform& canvas = UiBuilder::canvas(scene(), "Canvas").transform;
    HowToPlayTable& table = *scene().create("Table").add<HowToPlayTable>();
    struct Cell {
        int player;
        bool pad;
        int action;
        const char* before; ///< nothing stored: the defaults a race writes
        const char* after;  ///< with the store below
    };
    const Cell cells[] = {
        {1, false, BindingKey::Acceleration, "Up arrow", "W"},
        {2, false, BindingKey::Left, "A", "S"},
        {2, true, BindingKey::RespawnAction, "Y", "X"},
        {1, true, BindingKey::Break, "Left trigger", "-"}, // stored empty: no binding
        {2, false, BindingKey::PauseAction, "P", "P"},     // the keyboard always pauses on P
    };
    std::vector<Text*> texts;
    for (const Cell& c : cells) {
        texts.push_back(&UiBuilder::text(canvas, "Cell", ""));
        table.cells.push_back({texts.back(), c.player, c.pad, c.action});
    }
    frames(1);
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i]->text, cells[i].before) << i;

    // No row shows player 1's Left. This store would show up as a wrong label in player 2's Left
    // row, which must read S.
    Prefs::setString("PP_1_Desktop_Left", "LeftArrow");
    Prefs::setString("PP_1_Desktop_Acceleration", "W");
    Prefs::setString("PP_2_Desktop_Left", "S");
    Prefs::setString("PP_2_Pad_Respawn", "Joystick2Button18");
    Prefs::setString("PP_1_Pad_Break", "");
    Prefs::setString("PP_2_Desktop_Pause", "Q");
    frames(1);
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i]->text, cells[i].after) << i;
}
