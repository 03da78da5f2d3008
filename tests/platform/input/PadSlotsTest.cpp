/*
 * Plays short scripts of plugging and unplugging against PadSlots and checks the number each pad
 * receives. A returning pad gets its old number if that is still free, and otherwise the lowest
 * free one, as a new pad does. Numbers run from 1 to 8, and 0 means that none was left.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/input/PadSlots.hpp"

namespace {

struct Step {
    char op;          // '+' plug the pad named `who`, '-' unplug number `pad`
    std::string who;
    int pad;          // '+': the number it must get; '-': the number that leaves
};

TEST(PadSlotsTest, NumbersFollowTheirPadsAndLostOnesGoToTheNextPad) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // In the third case B comes back first and still gets 2, although 1 is free and lower: its
    // remembered number wins over the lowest one.
    const Case cases[] = {
        {"numbers fill from 1", {{'+', "A", 1}, {'+', "B", 2}, {'+', "C", 3}}},
        {"another pad takes the number a pad left",
         {{'+', "A", 1}, {'+', "B", 2}, {'-', "", 1}, {'+', "C", 1}, {'+', "D", 3}}},
        {"pads coming back in the other order find their own numbers",
         {{'+', "A", 1}, {'+', "B", 2}, {'-', "", 2}, {'-', "", 1}, {'+', "B", 2}, {'+', "A", 1}}},
        {"another pad takes the lowest free number, whoever left it",
         {{'+', "A", 1}, {'+', "B", 2}, {'-', "", 1}, {'-', "", 2}, {'+', "C", 1}, {'+', "B", 2}}},
        {"a pad whose number was taken meanwhile gets the lowest free one",
         {{'+', "A", 1}, {'-', "", 1}, {'+', "C", 1}, {'+', "A", 2}}},
        {"unplugging a free number changes nothing", {{'-', "", 3}, {'-', "", 0}, {'-', "", 9}, {'+', "A", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case keeps remembered pads from leaking into the next one.
        PadSlots slots;
        for (const Step& s : c.steps) {
            if (s.op == '+') {
                EXPECT_EQ(slots.plug(s.who), s.pad) << s.who;
                EXPECT_TRUE(slots.connected(s.pad));
            } else {
                // The last case passes 3, 0 and 9 here, so both calls must accept numbers that are
                // free or out of range.
                slots.unplug(s.pad);
                EXPECT_FALSE(slots.connected(s.pad));
            }
        }
    }
}

TEST(PadSlotsTest, ANinthPadGetsNoNumber) {
    PadSlots slots;
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(slots.plug("P" + std::to_string(i)), i);
    EXPECT_EQ(slots.plug("P9"), 0);
    slots.unplug(5);
    // The refused pad has to be plugged again to get the freed number.
    EXPECT_EQ(slots.plug("P9"), 5);
}

} // namespace
