/*
 * Checks the text form of leaderboard records: writing one, reading a whole board back, and
 * sorting it. A board is a run of records with four fields, each field ended by a comma, and no
 * mark between records, so the parser has to find its place again after damage. The tests compare
 * boards through summary, which reduces each record to its name and total.
 */
#include <gtest/gtest.h>
#include "frontend/PlayerScoreCompare.hpp"

namespace {
/// "name:total" of each record, in order.
std::string summary(const std::vector<PlayerScoreCompare>& records) {
    std::string out;
    for (const PlayerScoreCompare& r : records) out += (out.empty() ? "" : " ") + r.name + ":" + std::to_string(r.total);
    return out;
}
} // namespace

TEST(PlayerScoreCompareTest, ReadsWhatTheGameWrites) {
    // The texts of two records are simply joined to form a board. A space inside a name is kept as
    // it is.
    const std::string stored = PlayerScoreCompare::of("ABC", 83457).text() + PlayerScoreCompare::of("A B", 5250).text();
    EXPECT_EQ(stored, "ABC,83457,,83457,A B,5250,,5250,");
    const auto records = PlayerScoreCompare::parseAll(stored);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "ABC");
    EXPECT_EQ(records[0].score, "83457");
    EXPECT_EQ(records[0]._loop, "");
    EXPECT_EQ(records[0].total, 83457);
    EXPECT_EQ(summary(records), "ABC:83457 A B:5250");
    EXPECT_TRUE(PlayerScoreCompare::parseAll("").empty()) << "a board never written lists nothing";
}

TEST(PlayerScoreCompareTest, ABrokenRecordIsSkippedAndTheOthersKept) {
    struct Case {
        const char* what;
        const char* stored;
        const char* kept;
    };
    // Reading resumes at a later field when four fields do not form a record. In "A,A,1000,,1000,"
    // the first four are A, A, 1000 and an empty one, which fail because A is no score; one field
    // further on, A, 1000, empty, 1000 fits. A last field without its comma does not count, so a
    // cut-off 30 is not taken as a total.
    const Case cases[] = {
        {"a field missing", "AAA,1000,,1000,BBB,2000,2000,CCC,3000,,3000,", "AAA:1000 CCC:3000"},
        {"score not a number", "AAA,1000,,1000,BBB,2x00,,2000,CCC,3000,,3000,", "AAA:1000 CCC:3000"},
        {"total not a number", "AAA,1000,,1000,BBB,2000,,two,CCC,3000,,3000,", "AAA:1000 CCC:3000"},
        {"a negative time", "AAA,-1000,,-1000,CCC,3000,,3000,", "CCC:3000"},
        {"an overflowing number", "AAA,99999999999999999999,,99999999999999999999,CCC,3000,,3000,", "CCC:3000"},
        {"a stray comma between records", "AAA,1000,,1000,,CCC,3000,,3000,", "AAA:1000 CCC:3000"},
        {"a stray comma in a name: the part after it is read", "A,A,1000,,1000,CCC,3000,,3000,", "A:1000 CCC:3000"},
        {"score and total differ", "AAA,1000,,1001,CCC,3000,,3000,", "CCC:3000"},
        {"cut off at the end", "AAA,1000,,1000,CCC,3000,,30", "AAA:1000"},
        {"no final comma", "AAA,1000,,1000", ""},
        {"nothing but commas", ",,,,,,,,", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(summary(PlayerScoreCompare::parseAll(c.stored)), c.kept);
    }
}

TEST(PlayerScoreCompareTest, FastestFirstWithTiesInStoredOrder) {
    // T1 and T2 both have 2000, so the sort must be stable to keep T1 ahead.
    auto records = PlayerScoreCompare::parseAll("S,3000,,3000,F,1000,,1000,T1,2000,,2000,T2,2000,,2000,");
    PlayerScoreCompare::sortFastestFirst(records);
    EXPECT_EQ(summary(records), "F:1000 T1:2000 T2:2000 S:3000");
    // Any record compares as greater than null. Against another record just the sign matters: 1000
    // before 2000 is negative.
    EXPECT_EQ(records[0].compare(nullptr), 1);
    EXPECT_LT(records[0].compare(&records[1]), 0);
}
