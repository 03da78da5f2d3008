/*
 * Lets a player spell a name on a letter wheel, files it with the time in the track's board and
 * lists boards as text columns. The wheel position cmpt and the name name_ are the shared state:
 * turning changes cmpt, AddLetter reads the character it selects, and Validate stores name_ with
 * the current score. Boards live in Prefs as comma-separated text in the order they were added;
 * recordsOf sorts them when read.
 */
#include "frontend/LeaderboardSystem.hpp"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "data/PrefKeys.hpp"
#include "frontend/MainMenu.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "replay/ReplayStore.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
// Stands for "no name yet"; the editing methods treat it as an empty name.
constexpr const char* kNoName = "-";

void setText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}
} // namespace

void LeaderboardSystem::onStart() {
    if (GameObject* events = gameObject().scene().find("EventSystem")) {
        eventSystem = events->get<EventSystem>();
        standaloneInputModule = eventSystem;
    }
    if (!eventSystem) Log::line("Info : An EventSystem is needed");
    // A negative StartChara starts on the wheel's last entry; the max keeps an empty wheel at 0
    // instead of -1.
    cmpt = StartChara < 0 ? std::max(wheelSize() - 1, 0) : StartChara;
    Display_Letter();
    if (txt_PlayerName) {
        name_ = Prefs::hasKey(PrefKeys::LastTimeTrialPlayer) ? Prefs::getString(PrefKeys::LastTimeTrialPlayer) : kNoName;
        showName();
    }
}

// The score is kept in milliseconds, while F_Timer takes seconds.
void LeaderboardSystem::InitPlayerScore() { setText(txt_Leaderboard_Score, F_Timer(PlayerScore() * 0.001)); }

void LeaderboardSystem::Display_Next_Letter() {
    if (wheelSize() == 0) return;
    cmpt = (cmpt + 1) % wheelSize();
    Display_Letter();
}

void LeaderboardSystem::Display_Last_Letter() {
    if (wheelSize() == 0) return;
    cmpt = cmpt - 1 < 0 ? wheelSize() - 1 : cmpt - 1;
    Display_Letter();
}

void LeaderboardSystem::Display_Letter() {
    if (wheelSize() == 0) return;
    for (std::size_t i = 0; i < txt_Center.size(); ++i) {
        // The labels show consecutive entries from cmpt on, wrapping at the end: with 37 entries
        // and cmpt 36 they read entries 36, 0, 1. The empty entry means a space and is drawn as
        // blankMark so that it can be seen.
        const std::string& c = arrChara[(static_cast<int>(i) + cmpt) % wheelSize()];
        setText(txt_Center[i], c.empty() ? blankMark : c);
    }
}

const std::string& LeaderboardSystem::selectedCharacter() const {
    // Static, so the returned reference stays valid when the wheel is empty.
    static const std::string none;
    return wheelSize() == 0 ? none : arrChara[(cmpt + OffsetLetter) % wheelSize()];
}

void LeaderboardSystem::AddLetter() {
    if (static_cast<int>(name_.size()) >= MaxLetter || wheelSize() == 0) return;
    // The first letter replaces the "-" instead of following it.
    if (name_ == kNoName) name_.clear();
    const std::string& c = selectedCharacter();
    name_ += c.empty() ? " " : c;
    showName();
}

void LeaderboardSystem::SupprLetter() {
    // "AB" becomes "A", then "-"; the name never becomes empty.
    if (name_.size() < 2)
        name_ = kNoName;
    else
        name_.pop_back();
    showName();
}

// Spells the name through the same steps a player takes, so the wheel and the label end up in step
// with it. When a character is not on the wheel it stops there, keeping the letters already added.
bool LeaderboardSystem::compose(const std::string& name) {
    while (name_ != kNoName) SupprLetter();
    if (name == kNoName) return true;
    for (char c : name) {
        if (!turnTo(c == ' ' ? "" : std::string(1, c))) return false;
        AddLetter();
    }
    // AddLetter silently refuses letters beyond MaxLetter, so a name that is too long shows up
    // only in this comparison.
    return name_ == name;
}

bool LeaderboardSystem::turnTo(const std::string& character) {
    for (int turns = 0; selectedCharacter() != character; ++turns) {
        if (turns == wheelSize()) return false; // a full turn: back where it started
        Display_Next_Letter();
    }
    return true;
}

void LeaderboardSystem::showName() { setText(txt_PlayerName, name_); }

PlayerScoreCompare LeaderboardSystem::Validate() {
    Prefs::Batch batch; // the record and the remembered name go in together
    // The scene's name is the track key, the same one UpdateLeaderboard looks up through
    // SceneName.
    const PlayerScoreCompare record = appendRecord(gameObject().scene().name(), name_, PlayerScore());
    Prefs::setString(PrefKeys::LastTimeTrialPlayer, name_);
    return record;
}

PlayerScoreCompare LeaderboardSystem::appendRecord(const std::string& track, const std::string& name, int ms) {
    const std::string key = PrefKeys::trackLead(track);
    PlayerScoreCompare record = PlayerScoreCompare::of(name, ms);
    std::string stored = Prefs::getString(key);
    // A damaged board may end inside a field or a record: the new record starts a field of
    // its own, and empty fields (never a score) go before it until the reader, stepping
    // over the broken tail, meets the record whole. Nothing stored is taken away.
    if (!stored.empty() && stored.back() != ',') stored += ',';
    // The number of readable records is the yardstick: the new one has landed whole when the count
    // grows by exactly one and the last record reads back identical.
    const std::size_t before = PlayerScoreCompare::parseAll(stored).size();
    // An intact board passes on the first try and gets no padding; each failed try adds one comma,
    // four at most.
    for (int pad = 0; pad < 4; ++pad) {
        const std::vector<PlayerScoreCompare> after = PlayerScoreCompare::parseAll(stored + record.text());
        if (after.size() == before + 1 && after.back().text() == record.text()) break;
        stored += ',';
    }
    Prefs::setString(key, stored + record.text());
    return record;
}

std::vector<PlayerScoreCompare> LeaderboardSystem::recordsOf(const std::string& track) {
    std::vector<PlayerScoreCompare> records = PlayerScoreCompare::parseAll(Prefs::getString(PrefKeys::trackLead(track)));
    PlayerScoreCompare::sortFastestFirst(records);
    return records;
}

int LeaderboardSystem::PlayerScore() { return Prefs::getInt(PrefKeys::CurrentScore); }

void LeaderboardSystem::UpdateLeaderboard() {
    GameObject* tableObject = gameObject().scene().find("ScrollMenu_Manager");
    const MainMenu* table = tableObject ? tableObject->get<MainMenu>() : nullptr;
    if (!table) return;
    const int t = table->CurrentScene;
    // This check covers SceneName; TableName has its own size test, as it may be shorter.
    if (t < 0 || t >= table->trackCount()) return;
    if (t < static_cast<int>(table->TableName.size())) setText(txt_OnLeaderboard_LCD_Name, table->TableName[t]);
    listRecords(table->SceneName[t], recordsOf(table->SceneName[t]), 0, MaxScoreDisplay);
}

// `first` and `highlight` are 0-based places in `records`, not rows on screen. With 12 records,
// first 10 and count 5, the two rows shown are numbered 11 and 12.
void LeaderboardSystem::listRecords(const std::string& track, const std::vector<PlayerScoreCompare>& records, int first, int count,
                                    int highlight) {
    const Ref<Text>* columns[] = {&txt_OnLeaderboard_Position, &txt_OnLeaderboard_Name, &txt_OnLeaderboard_Score,
                                  &txt_OnLeaderboard_Loop};
    // Rows are appended below, so old text has to go first.
    for (const Ref<Text>* column : columns) setText(*column, "");
    const ReplayStore* replays = ReplayStore::current();
    const int end = std::min(static_cast<int>(records.size()), std::max(first, 0) + count);
    for (int k = std::max(first, 0); k < end; ++k) {
        const PlayerScoreCompare& r = records[k];
        // Same order as `columns`; index 2 is the time, the only value that can turn green, even
        // in the highlighted row.
        const std::string values[] = {std::to_string(k + 1), r.name, F_Timer(r.total * 0.001), r._loop};
        const std::string open = "<color=" + (k == highlight ? highlightColor : std::string("#FFFFFFFF")) + ">";
        // A time whose replay re-ran to it is shown in green.
        const bool verified = replays && replays->isVerified(track, r.total);
        for (std::size_t c = 0; c < std::size(columns); ++c)
            if (*columns[c])
                (*columns[c])->text += (c == 2 && verified ? std::string(kVerifiedColor) : open) + values[c] + "\n</color>";
    }
}

// 83.456 becomes 83456 ms and reads "01:23:456". Rounding, not truncating, keeps the last
// millisecond when a product such as ms * 0.001 falls just short. Negative times show as zero, and
// minutes run on past 99.
std::string LeaderboardSystem::F_Timer(double seconds) {
    const long long ms = std::max(0LL, std::llround(seconds * 1000.0));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%03lld", ms / 60000, ms / 1000 % 60, ms % 1000);
    return buf;
}

std::vector<std::string> LeaderboardSystem::defaultWheel() {
    // The empty entry comes first and stands for a space; with 26 letters and 10 digits the wheel
    // has 37 entries.
    std::vector<std::string> wheel{""};
    for (char c = 'A'; c <= 'Z'; ++c) wheel.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) wheel.emplace_back(1, c);
    return wheel;
}

bool LeaderboardSystem::composable(const std::string& name, const std::vector<std::string>& wheel, int maxLetters) {
    if (name == kNoName) return true;
    if (name.empty() || static_cast<int>(name.size()) > maxLetters) return false;
    for (char c : name) {
        const std::string entry = c == ' ' ? "" : std::string(1, c);
        // A comma is refused even if the wheel offers it, because it separates the fields of a
        // stored board.
        if (c == ',' || std::find(wheel.begin(), wheel.end(), entry) == wheel.end()) return false;
    }
    return true;
}
