#include <gtest/gtest.h>
#include <sys/wait.h>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <variant>
#include <vector>
#include "data/PrefKeys.hpp"
#include "input/BindingKey.hpp"
#include "input/InputDefaults.hpp"
#include "platform/core/Log.hpp"
#include "platform/system/Prefs.hpp"

namespace fs = std::filesystem;

namespace {
using Value = std::variant<int, float, std::string>;
using State = std::map<std::string, Value>;

/// What a player's session writes, one step at a time: the first launch's bindings, menu
/// choices, a remapped key, time-trial records, a championship unlock and the volume.
/// Each step is a call into the store (or a batch of them) and the state it leaves.
class Session {
public:
    Session() {
        // The bindings of a first launch, as the game writes them (one batch of 36).
        steps_.push_back([] { InputDefaults::writeIfMissing(nullptr, InputDefaults::Writer::RaceScene); });
        for (int k = 1; k < 160; ++k) steps_.push_back(step(k));
    }
    std::size_t size() const { return steps_.size(); }
    void run(std::size_t k) const { steps_[k](); }

    /// Every key the session touches with its value after the first `done` steps
    /// (nullopt in the map: absent), read from the store.
    static State read(const std::vector<std::string>& keys) {
        State s;
        for (const std::string& key : keys) {
            if (!Prefs::hasKey(key)) continue;
            if (key == PrefKeys::GlobalVolume) s[key] = Prefs::getFloat(key);
            else if (key == PrefKeys::HowManyPlayers || key == PrefKeys::DifficultyChoise) s[key] = Prefs::getInt(key);
            else s[key] = Prefs::getString(key);
        }
        return s;
    }
    static std::vector<std::string> keys() {
        std::vector<std::string> out = {PrefKeys::Which_GameMode, PrefKeys::HowManyPlayers, PrefKeys::DifficultyChoise,
                                        PrefKeys::GlobalVolume,   PrefKeys::chamionnshipState, "Pinewood_Lead",
                                        "Switchback_Lock",        PrefKeys::LastTimeTrialPlayer};
        for (int player = 1; player <= 2; ++player)
            for (std::string_view device : {BindingKey::kDesktop, BindingKey::kPad})
                for (int a = 0; a < BindingKey::kActionCount; ++a) out.push_back(BindingKey::make(player, device, a));
        return out;
    }

private:
    std::vector<std::function<void()>> steps_;

    /// One call into the store, or one batch: what the game makes atomic is atomic here.
    static std::function<void()> step(int k) {
        switch (k % 8) {
        case 0: return [k] { Prefs::setString(PrefKeys::Which_GameMode, k % 16 ? PrefKeys::ModeArcade : PrefKeys::ModeTimeTrial); };
        case 1: return [k] {
            Prefs::Batch batch; // the players and difficulty of one menu visit
            Prefs::setInt(PrefKeys::HowManyPlayers, 1 + k % 2);
            Prefs::setInt(PrefKeys::DifficultyChoise, k % 3);
        };
        case 2: return [k] { Prefs::setString(BindingKey::make(1, BindingKey::kDesktop, k % 9), "Key" + std::to_string(k)); };
        case 3: return [k] {
            // A long record string, appended to: a torn write would show as a damaged tail.
            const std::string ms = std::to_string(60000 + k);
            Prefs::setString("Pinewood_Lead", Prefs::getString("Pinewood_Lead") + "P" + std::to_string(k) + "," + ms + ",," + ms + ",");
        };
        case 4: return [k] { Prefs::setString(PrefKeys::LastTimeTrialPlayer, "P" + std::to_string(k)); };
        case 5: return [k] { Prefs::setString(PrefKeys::chamionnshipState, k % 16 < 8 ? "True,False,False," : "True,True,False,"); };
        case 6: return [] { Prefs::setString("Switchback_Lock", "Unlocked"); };
        default: return [k] { Prefs::setFloat(PrefKeys::GlobalVolume, static_cast<float>(k % 100) / 100.0f); };
        }
    }
};

/// The state after each number of completed steps, from a run on a store in memory.
std::vector<State> expectedStates(const Session& session) {
    Prefs::openInMemory();
    std::vector<State> out{Session::read(Session::keys())};
    for (std::size_t k = 0; k < session.size(); ++k) {
        session.run(k);
        out.push_back(Session::read(Session::keys()));
    }
    Prefs::close();
    return out;
}

int rounds() {
    const char* env = std::getenv("TOYRACER_KILL_ROUNDS");
    return env ? std::max(1, std::atoi(env)) : 20;
}
} // namespace

// A child runs the session on a real store and tells the parent, over a pipe, each step
// that has returned; the parent kills it with SIGKILL at a random moment. The store must
// then hold exactly the state after the last step reported, or after the one that was
// running (never a part of it), whatever the moment.
TEST(StoreKill, EveryWriteThatReturnedSurvivesAKillAndNoneIsHalfWritten) {
    Log::setEcho(false);
    const Session session;
    const std::vector<State> expected = expectedStates(session);
    const fs::path dir = fs::path(testing::TempDir()) / ("toyracer_kill_" + std::to_string(getpid()));
    std::mt19937 random(12345);
    int kills = 0, checked = 0, lateKills = 0;
    std::size_t doneSum = 0;
    for (int round = 0; round < rounds(); ++round) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(fds[0]);
            Prefs::open(dir / "prefs.sqlite");
            for (std::size_t k = 0; k < session.size(); ++k) {
                session.run(k);
                const unsigned char done = 1;
                if (::write(fds[1], &done, 1) != 1) ::_exit(3);
            }
            ::pause(); // the parent always kills
            ::_exit(0);
        }
        ::close(fds[1]);
        // Kill somewhere along the whole session: after a random number of reported
        // steps, a random fraction of a step later.
        const std::size_t killAfter = std::uniform_int_distribution<std::size_t>(0, session.size() - 1)(random);
        std::size_t done = 0;
        unsigned char buf[512];
        while (done < killAfter) {
            const ssize_t n = ::read(fds[0], buf, 1);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ++kills;
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) done += static_cast<std::size_t>(n);
        ::close(fds[0]);
        if (done == session.size()) ++lateKills;
        doneSum += done;

        ASSERT_TRUE(Prefs::open(dir / "prefs.sqlite")) << "round " << round;
        const State found = Session::read(Session::keys());
        Prefs::close();
        const bool asReported = found == expected[done];
        const bool withTheNext = done < session.size() && found == expected[done + 1];
        EXPECT_TRUE(asReported || withTheNext) << "round " << round << ": killed after step " << done;
        checked += static_cast<int>(found.size());
    }
    fs::remove_all(dir);
    RecordProperty("kills", kills);
    RecordProperty("values_checked", checked);
    std::printf("%d kills, %d stored values checked, %zu steps done on average, %d after the session ended\n", kills, checked, doneSum / static_cast<std::size_t>(kills), lateKills);
    EXPECT_LT(lateKills, kills) << "the kills should land while the session writes";
    Log::setEcho(true);
}
