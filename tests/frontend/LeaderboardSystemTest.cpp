/*
 * Exercises the leaderboard component in its two roles, as the name entry after a race and as the
 * list in the menu. The entry tests turn the letter wheel, build a name and validate it, which
 * appends a record to the text stored for the track. The menu tests write such text first, call
 * UpdateLeaderboard and read the columns back. Both roles meet in the record format of name,
 * milliseconds, an empty field, milliseconds again, each followed by a comma.
 */
#include <gmock/gmock.h>
#include <filesystem>
#include <unistd.h>
#include "data/PrefKeys.hpp"
#include "frontend/LeaderboardSystem.hpp"
#include "frontend/TrackTableFixture.hpp"
#include "replay/ReplayStore.hpp"

namespace {
class LeaderboardSystemTest : public TrackTableFixture {
protected:
    /// The name entry of a race scene: a window of nine labels over a wheel of "", A … Z, 0 … 9.
    LeaderboardSystem& entry() {
        LeaderboardSystem& lb = *scene().create("LeaderboardSystem").add<LeaderboardSystem>();
        for (int i = 0; i < 9; ++i) lb.txt_Center.push_back(scene().create("Letter").add<Text>());
        lb.txt_PlayerName = scene().create("Name").add<Text>();
        lb.txt_Leaderboard_Score = scene().create("Score").add<Text>();
        // The labels and texts must be assigned before this frame, because the component fills
        // them when it starts.
        frames(1);
        return lb;
    }
    /// The menu panel over a track table of one track.
    LeaderboardSystem& panel() {
        build(1);
        LeaderboardSystem& lb = *scene().create("LeaderboardSystem").add<LeaderboardSystem>();
        lb.txt_OnLeaderboard_LCD_Name = scene().create("Lcd").add<Text>();
        lb.txt_OnLeaderboard_Position = scene().create("Pos").add<Text>();
        lb.txt_OnLeaderboard_Name = scene().create("Names").add<Text>();
        lb.txt_OnLeaderboard_Score = scene().create("Scores").add<Text>();
        return lb;
    }
    // Splits a column into its entries by cutting at each closing tag, whose line break belongs to
    // the entry. Every entry must open with the white tag, so a column with another colour fails
    // here, and so does text left over after the last closing tag.
    static std::vector<std::string> lines(const Text& column) {
        std::vector<std::string> out;
        const std::string open = "<color=#FFFFFFFF>", close = "\n</color>";
        std::string rest = column.text;
        for (std::size_t at; (at = rest.find(close)) != std::string::npos; rest.erase(0, at + close.size())) {
            EXPECT_EQ(rest.rfind(open, 0), 0u) << rest;
            out.push_back(rest.substr(open.size(), at - open.size()));
        }
        EXPECT_EQ(rest, "");
        return out;
    }
    // Joins the nine labels into one string and writes the blank wheel entry as an underscore, so
    // its place in the window can be seen.
    std::string window(const LeaderboardSystem& lb) const {
        std::string out;
        for (const Ref<Text>& t : lb.txt_Center) out += t->text.empty() ? "_" : t->text;
        return out;
    }
};
} // namespace

TEST_F(LeaderboardSystemTest, WheelTurnsBothWaysAndWraps) {
    LeaderboardSystem& lb = entry();
    EXPECT_EQ(window(lb), "_ABCDEFGH");
    EXPECT_EQ(lb.selectedCharacter(), "D") << "the fifth label is the selected one";
    // Turning back from entry 0 wraps to 36, the last of 37 entries: the blank, 26 letters and 10
    // digits.
    lb.Display_Last_Letter();
    EXPECT_EQ(window(lb), "9_ABCDEFG");
    EXPECT_EQ(lb.cmpt, 36);
    lb.Display_Next_Letter();
    lb.Display_Next_Letter();
    EXPECT_EQ(window(lb), "ABCDEFGHI");
    // The two turns forward went from 36 to 0 and then to 1, so 37 more steps must end on 1 again.
    for (int i = 0; i < 37; ++i) lb.Display_Next_Letter();
    EXPECT_EQ(lb.cmpt, 1) << "a full turn comes back";
}

TEST_F(LeaderboardSystemTest, StartsOnTheLastWheelEntryWhenAskedAndOnTheRememberedName) {
    Prefs::setString(PrefKeys::LastTimeTrialPlayer, "ZED");
    LeaderboardSystem& lb = *scene().create("LeaderboardSystem").add<LeaderboardSystem>();
    // A start of -1 stands for the last wheel entry, which is why cmpt is expected to be 36.
    lb.StartChara = -1;
    lb.txt_PlayerName = scene().create("Name").add<Text>();
    auto log = Log::capture();
    frames(1);
    EXPECT_EQ(lb.cmpt, 36);
    EXPECT_EQ(lb.PlayerName(), "ZED");
    EXPECT_EQ(lb.txt_PlayerName->text, "ZED");
    EXPECT_THAT(log.lines(), testing::Contains("Info : An EventSystem is needed"));
}

TEST_F(LeaderboardSystemTest, NameRulesDashFiveLettersAndRemove) {
    LeaderboardSystem& lb = entry();
    EXPECT_EQ(lb.txt_PlayerName->text, "-") << "no name remembered";
    lb.AddLetter();
    EXPECT_EQ(lb.PlayerName(), "D") << "the first letter replaces the dash";
    // Four turns back move the selected fifth label from D through C, B and A to the blank.
    lb.Display_Last_Letter();
    lb.Display_Last_Letter();
    lb.Display_Last_Letter();
    lb.Display_Last_Letter();
    lb.AddLetter();
    EXPECT_EQ(lb.PlayerName(), "D ") << "the blank adds a space";
    // The name already holds two characters, so three of these calls fill it to five and the
    // fourth must be ignored.
    for (int i = 0; i < 4; ++i) lb.AddLetter();
    EXPECT_EQ(lb.PlayerName(), "D    ") << "the sixth letter changes nothing";
    lb.SupprLetter();
    EXPECT_EQ(lb.txt_PlayerName->text, "D   ");
    for (int i = 0; i < 3; ++i) lb.SupprLetter();
    EXPECT_EQ(lb.PlayerName(), "D");
    lb.SupprLetter();
    EXPECT_EQ(lb.PlayerName(), "-") << "removing the last letter brings the dash back";
    lb.SupprLetter();
    EXPECT_EQ(lb.PlayerName(), "-");
}

TEST_F(LeaderboardSystemTest, ValidateAppendsAfterWhatIsStoredEvenTwice) {
    const std::string key = PrefKeys::trackLead(scene().name());
    // One complete record followed by a fragment. Validating must leave both untouched and write
    // behind them.
    Prefs::setString(key, "OLD,1,,1,broken,");
    // The score is in milliseconds: 83457 is 1 minute, 23 seconds and 457 thousandths.
    Prefs::setInt(PrefKeys::CurrentScore, 83457);
    LeaderboardSystem& lb = entry();
    lb.AddLetter();
    lb.InitPlayerScore();
    EXPECT_EQ(lb.txt_Leaderboard_Score->text, "01:23:457");
    const PlayerScoreCompare first = lb.Validate();
    // Nothing filters duplicates, so a second call stores the same record again.
    lb.Validate();
    EXPECT_EQ(first.text(), "D,83457,,83457,");
    EXPECT_EQ(Prefs::getString(key), "OLD,1,,1,broken,D,83457,,83457,D,83457,,83457,");
    EXPECT_EQ(Prefs::getString(PrefKeys::LastTimeTrialPlayer), "D");
}

TEST_F(LeaderboardSystemTest, ARecordSavedAfterABoardCutShortIsReadBackWholeAndKeepsTheOthers) {
    const std::string key = PrefKeys::trackLead(scene().name());
    // Boards whose end was lost inside a field or inside a record.
    for (const char* stored : {"ACE,83457,,83457,BO", "ACE,83457,,83457,BOB,9", "ACE,83457,,83457,BOB,90001",
                               "ACE,83457,,83457,BOB,90001,,"}) {
        SCOPED_TRACE(stored);
        Prefs::setString(key, stored);
        // Simply joining the texts would turn the first board's end into a name BONEW. The new
        // record has to stay separate from whatever fragment precedes it, and reading must then
        // give ACE and NEW while dropping the unfinished one.
        LeaderboardSystem::appendRecord(scene().name(), "NEW", 90000);
        const std::vector<PlayerScoreCompare> records = PlayerScoreCompare::parseAll(Prefs::getString(key));
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].name, "ACE");
        EXPECT_EQ(records[1].text(), "NEW,90000,,90000,");
        EXPECT_TRUE(Prefs::getString(key).starts_with(stored)) << "nothing stored is taken away";
    }
}

TEST_F(LeaderboardSystemTest, TimeText) {
    EXPECT_EQ(LeaderboardSystem::F_Timer(83.457), "01:23:457");
    // The float product is not exactly 83.457, yet the text must show the same milliseconds as the
    // line above.
    EXPECT_EQ(LeaderboardSystem::F_Timer(83457 * 0.001f), "01:23:457");
    EXPECT_EQ(LeaderboardSystem::F_Timer(5.25), "00:05:250");
    // Minutes do not roll over into hours: 3725 seconds are 62 times 60 plus 5.
    EXPECT_EQ(LeaderboardSystem::F_Timer(3725), "62:05:000");
    EXPECT_EQ(LeaderboardSystem::F_Timer(0), "00:00:000");
}

TEST_F(LeaderboardSystemTest, ComposableNames) {
    const auto wheel = LeaderboardSystem::defaultWheel();
    // The last argument is the longest length allowed. A lone dash passes as the name shown when
    // none is entered, while a dash between letters is refused, as are lower case and the comma
    // that separates stored fields.
    for (const char* good : {"ABC", "A B", "Z9", "ABCDE", "-"}) EXPECT_TRUE(LeaderboardSystem::composable(good, wheel, 5)) << good;
    for (const char* bad : {"", "ABCDEF", "abc", "A,B", "A-B", "\xC3\x89"})
        EXPECT_FALSE(LeaderboardSystem::composable(bad, wheel, 5)) << bad;
}

TEST_F(LeaderboardSystemTest, MenuListsTheFiftyFastestOfTheOfferedTrack) {
    LeaderboardSystem& lb = panel();
    std::string stored;
    // Sixty records are stored slowest first, P60 with 60000 ms down to P1 with 1000 ms. The
    // expected list therefore needs both sorting and the cut after fifty.
    for (int i = 60; i >= 1; --i) stored += PlayerScoreCompare::of("P" + std::to_string(i), i * 1000).text();
    Prefs::setString("T0_Lead", stored);
    lb.UpdateLeaderboard();
    EXPECT_EQ(lb.txt_OnLeaderboard_LCD_Name->text, "Track 0");
    const auto positions = lines(*lb.txt_OnLeaderboard_Position), names = lines(*lb.txt_OnLeaderboard_Name),
               scores = lines(*lb.txt_OnLeaderboard_Score);
    ASSERT_EQ(names.size(), 50u);
    EXPECT_EQ(positions.front(), "1");
    EXPECT_EQ(positions.back(), "50");
    EXPECT_EQ(names.front(), "P1");
    EXPECT_EQ(names.back(), "P50");
    EXPECT_EQ(scores.front(), "00:01:000");
    EXPECT_EQ(scores.back(), "00:50:000");

    Prefs::deleteKey("T0_Lead");
    lb.UpdateLeaderboard();
    EXPECT_EQ(lb.txt_OnLeaderboard_Name->text, "") << "a track never written lists nothing";
}

TEST_F(LeaderboardSystemTest, MenuListShowsInGreenTheTimesWhoseReplayIsVerified) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("leaderverified-" + std::to_string(getpid()));
    ReplayStore::open(dir);
    ReplayFile replay;
    replay.track = "T0";
    for (int ms : {1000, 2000}) {
        replay.finishMs = ms;
        ASSERT_TRUE(ReplayStore::current()->save(replay));
    }
    // Both times have a saved replay but just this one is marked, so the 1000 ms row shows that
    // saving alone does not turn a time green.
    ReplayStore::current()->markVerified("T0", 2000, true);
    LeaderboardSystem& lb = panel();
    Prefs::setString("T0_Lead", PlayerScoreCompare::of("A", 1000).text() + PlayerScoreCompare::of("B", 2000).text());
    lb.UpdateLeaderboard();
    // The store is reached through a static accessor, so it is closed before its directory is
    // deleted and does not stay open for later tests.
    ReplayStore::close();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(lb.txt_OnLeaderboard_Score->text,
              "<color=#FFFFFFFF>00:01:000\n</color>" + std::string(LeaderboardSystem::kVerifiedColor) + "00:02:000\n</color>");
    // The helper insists on white tags, so this also proves that the name of the verified time
    // keeps its normal colour.
    EXPECT_EQ(lines(*lb.txt_OnLeaderboard_Name), (std::vector<std::string>{"A", "B"}));
}
