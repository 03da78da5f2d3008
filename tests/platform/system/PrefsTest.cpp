/*
 * Tests the key and value store against real SQLite files in a temporary directory. Values are
 * written through Prefs, the store is closed and opened again, and what comes back must have come
 * from the file. Other tests spoil the file beforehand, kill the writing process or take away the
 * means to write, then check what Prefs still serves from memory, what it logs and what is left on
 * disk. Prefs is static, so the fixture closes it before removing the directory, and changes that
 * affect a whole process are made in a forked child.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <bit>
#include <csignal>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sqlite3.h>
#include <sstream>
#include <unistd.h>
#include "platform/core/Log.hpp"
#include "platform/system/Prefs.hpp"

namespace fs = std::filesystem;

namespace {
/// Every file's bytes and every directory under `root`: what "left untouched" means.
std::map<fs::path, std::string> snapshot(const fs::path& root) {
    std::map<fs::path, std::string> out;
    // Directories are entered too, so that a stray empty directory or a journal file beside the
    // store makes two snapshots differ.
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string bytes = "<dir>";
        // This test follows symbolic links, so a link to a file is recorded with the bytes of its
        // target.
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            bytes = s.str();
        }
        out[e.path()] = bytes;
    }
    return out;
}

// Goes straight to SQLite, past Prefs, to build files that Prefs itself would not write. Opening
// creates the file if it does not exist. A failed ASSERT leaves just this helper, and the calling
// test goes on.
void execSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}
} // namespace

class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() {
        Log::setEcho(false);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~PrefsTest() override {
        // The store is closed before its files are deleted, so that no connection is left on
        // removed files when the next test starts.
        Prefs::close();
        fs::remove_all(dir);
        Log::setEcho(true);
    }
    void openFile() { ASSERT_TRUE(Prefs::open(file)); }
    // Closing first drops whatever was held in memory, so later reads show what the file really
    // contains.
    void reopen() {
        Prefs::close();
        openFile();
    }

    // The process id and the test name keep tests that run in parallel out of each other's
    // directories.
    fs::path dir = fs::path(testing::TempDir()) /
                   ("toyracer_prefs_" + std::to_string(getpid()) + "_" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path file = dir / "nested" / "deeper" / "prefs.sqlite"; // the directories do not exist yet
};

TEST_F(PrefsTest, OneValuePerKeyAndOtherTypesReadTheDefault) {
    openFile();
    EXPECT_EQ(Prefs::getInt("missing"), 0);
    EXPECT_EQ(Prefs::getFloat("missing"), 0.0f);
    EXPECT_EQ(Prefs::getString("missing"), "");
    EXPECT_FALSE(Prefs::hasKey("missing"));

    enum Kind { Int, Float, String };
    // Each row overwrites the same key with another type, so the earlier value must be gone.
    const Kind order[] = {Int, Float, String, Int, String, Float};
    for (Kind kind : order) {
        switch (kind) {
        case Int: Prefs::setInt("k", 7); break;
        case Float: Prefs::setFloat("k", 2.5f); break;
        // The text is made of digits on purpose: getInt must still give its default of -1 and not
        // parse the 7.
        case String: Prefs::setString("k", "7"); break;
        }
        // The defaults differ from the stored values, so a missing value cannot pass for a stored
        // one.
        EXPECT_EQ(Prefs::getInt("k", -1), kind == Int ? 7 : -1) << kind;
        EXPECT_EQ(Prefs::getFloat("k", -1.0f), kind == Float ? 2.5f : -1.0f) << kind;
        EXPECT_EQ(Prefs::getString("k", "def"), kind == String ? "7" : "def") << kind;
        EXPECT_TRUE(Prefs::hasKey("k"));
    }
}

TEST_F(PrefsTest, ValuesSurviveReopeningExactly) {
    const int ints[] = {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()};
    const float floats[] = {0.0f, -0.0f, 0.1f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    // The third string has a zero byte in the middle and needs its explicit length of 3. Others
    // look like numbers or carry spaces, which a conversion on the way to the file or back would
    // change.
    const std::string strings[] = {"", "Çok güzel ışık", std::string("a\0b", 3), "1.5", " 7 ", "-"};
    openFile();
    for (size_t i = 0; i < std::size(ints); ++i) Prefs::setInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) Prefs::setFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(strings); ++i) Prefs::setString("s" + std::to_string(i), strings[i]);
    reopen();
    // The default of 42 is not among the stored values, so a lost key shows up even where the
    // value was 0.
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(Prefs::getInt("i" + std::to_string(i), 42), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        float got = Prefs::getFloat("f" + std::to_string(i), 42.0f);
        // NaN is unequal to itself and needs its own check. The rest are compared bit by bit,
        // because -0.0f == 0.0f would hide a lost sign.
        if (std::isnan(floats[i])) EXPECT_TRUE(std::isnan(got));
        else EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    }
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(Prefs::getString("s" + std::to_string(i), "def"), strings[i]) << i;
}

TEST_F(PrefsTest, EachWriteIsCommittedBeforeItReturnsAndQuick) {
    openFile();
    constexpr int kWrites = 50;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kWrites; ++i) Prefs::setInt("HowManyPlayers", i);
    // The time is averaged over 50 writes, so one slow write does not fail the test as long as the
    // total stays below 250 ms.
    double msPerWrite =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kWrites;
    EXPECT_LT(msPerWrite, 5.0) << "a durable write must fit in a frame";

    // Another connection sees the value while ours is still open: it is committed, not pending.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT type, value FROM prefs WHERE key = 'HowManyPlayers'", -1, &q, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
    // Repeated writes replace the row, so it holds the last loop value, 49, next to the type name
    // as text.
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "int");
    EXPECT_EQ(sqlite3_column_int(q, 1), kWrites - 1);
    // The statement is finalized first, since sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(q);
    sqlite3_close(other);
}

TEST_F(PrefsTest, DeleteOneAndDeleteAll) {
    openFile();
    Prefs::setInt("a", 1);
    Prefs::setFloat("b", 2.0f);
    Prefs::setString("c", "3");
    Prefs::deleteKey("b");
    // Deleting an unknown key must do nothing, and the checks below show that the neighbours stay.
    Prefs::deleteKey("never set");
    EXPECT_TRUE(Prefs::hasKey("a"));
    EXPECT_FALSE(Prefs::hasKey("b"));
    EXPECT_EQ(Prefs::getFloat("b", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::getString("c"), "3");

    Prefs::deleteAll();
    // Reopening shows that the deletion reached the file. The write that follows shows that the
    // emptied store is still usable.
    reopen();
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(Prefs::hasKey(key)) << key;
    Prefs::setInt("a", 5);
    EXPECT_EQ(Prefs::getInt("a"), 5);
}

TEST_F(PrefsTest, KeysAreStoredLiterally) {
    // These keys would do harm if they were pasted into SQL text, act as wildcards in a pattern,
    // or merge under case folding. Each gets its index as value, so two keys that fell together
    // would show a wrong number.
    const std::string keys[] = {"a'; DROP TABLE x;--", "'); DELETE FROM prefs;--", "\"", "%", "_", "?1",
                                "prefs", "key", "KEY", "i", "ı", ""};
    openFile();
    for (size_t i = 0; i < std::size(keys); ++i) Prefs::setInt(keys[i], static_cast<int>(i));
    reopen();
    for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(Prefs::getInt(keys[i], -1), static_cast<int>(i)) << keys[i];
    // Near misses of stored keys: "Key" lies between "key" and "KEY", and "I" is close to both "i"
    // and the dotless "ı".
    for (const char* near : {"a", "x", "Key", "I", "%%"}) EXPECT_FALSE(Prefs::hasKey(near)) << near;
    Prefs::deleteKey("%"); // a pattern would take every key with it
    EXPECT_FALSE(Prefs::hasKey("%"));
    EXPECT_TRUE(Prefs::hasKey("_"));
    EXPECT_TRUE(Prefs::hasKey("prefs"));
}

TEST_F(PrefsTest, UnusableFileIsReportedOnceLeftUntouchedAndReplacedByMemory) {
    struct Case {
        const char* name;
        std::function<fs::path()> make; // returns the path to open
    };
    const fs::path target = dir / "prefs.sqlite";
    const Case cases[] = {
        {"text file", [&] { std::ofstream(target) << "volume=1\nplayers=2\n"; return target; }},
        {"database of another program",
         [&] {
             execSql(target, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 1);");
             return target;
         }},
        {"our mark but no table", // the game's application id on a file that never got its table
         [&] {
             execSql(target, "PRAGMA application_id = 1415139920");
             return target;
         }},
        {"foreign table of our name",
         [&] {
             // The table name matches but the columns do not, so the name alone must not be enough
             // to accept the file.
             execSql(target, "CREATE TABLE prefs(id INTEGER PRIMARY KEY, data BLOB)");
             return target;
         }},
        {"store of a newer version",
         [&] {
             // Starts from a genuine store and raises its version number alone, so nothing else
             // can be the cause of the refusal.
             EXPECT_TRUE(Prefs::open(target));
             Prefs::setInt("kept", 1);
             Prefs::close();
             execSql(target, "PRAGMA user_version = 99");
             return target;
         }},
        {"truncated database",
         [&] {
             execSql(target, "CREATE TABLE t(x); INSERT INTO t VALUES(randomblob(20000));");
             // The blob makes the file far longer than 3000 bytes. The cut keeps the 100-byte
             // SQLite header, so the file still looks like a database at its start.
             fs::resize_file(target, 3000);
             return target;
         }},
        {"directory in its place", [&] { fs::create_directories(target); return target; }},
        {"link to a store elsewhere",
         [&] {
             // The store behind the link is valid and holds "kept". Finding that key later would
             // mean that the link had been followed.
             const fs::path elsewhere = dir / "elsewhere.sqlite";
             EXPECT_TRUE(Prefs::open(elsewhere));
             Prefs::setInt("kept", 1);
             Prefs::close();
             fs::create_symlink(elsewhere, target);
             return target;
         }},
        {"file in place of its directory", [&] { std::ofstream(dir / "data") << "x"; return dir / "data" / "prefs.sqlite"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty directory, since the cases build different things at the
        // same path.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path path = c.make();
        // Taken after the case has built its file and before Prefs touches it, so any later
        // difference comes from Prefs.
        auto before = snapshot(dir);

        auto cap = Log::capture();
        // A false result does not leave Prefs closed: reads, writes and deletes go on against the
        // memory store.
        EXPECT_FALSE(Prefs::open(path));
        EXPECT_FALSE(Prefs::hasKey("kept")); // the store in use is empty
        Prefs::setInt("volume", 3);
        EXPECT_EQ(Prefs::getInt("volume"), 3);
        Prefs::deleteAll();
        Prefs::close();

        // One line for the whole run, so the writes, the deletion and the closing add no further
        // messages.
        ASSERT_EQ(cap.lines().size(), 1u);
        const std::string line = cap.lines()[0];
        // A result of 0 from rfind with start position 0 means that the line begins with this
        // text.
        EXPECT_EQ(line.rfind("Preference store " + path.string() + " cannot be used (", 0), 0u) << line;
        const std::string tail = "); running on an empty in-memory store — the file is left untouched";
        EXPECT_TRUE(line.ends_with(tail)) << line;
        // The fixed text before and after the path is 17 characters each, 34 in all. Being longer
        // than 35 therefore means a reason of at least two characters.
        EXPECT_GT(line.size(), tail.size() + path.string().size() + 35) << "a reason is given: " << line;
        EXPECT_EQ(snapshot(dir), before);
    }
}

TEST_F(PrefsTest, ABatchKilledBeforeItEndsLeavesNoneOfItsWritesAndOneThatEndedKeepsAll) {
    // A child process writes and is killed with SIGKILL, as a crash or a closed terminal would.
    auto writeAndDie = [&](bool endTheBatch) {
        // The store is not open in the parent at this point, so no SQLite connection is carried
        // across the fork.
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            Prefs::open(file);
            {
                Prefs::Batch batch;
                for (int i = 0; i < 36; ++i) Prefs::setInt("key" + std::to_string(i), i);
                // Dying inside the scope keeps the Batch destructor from running, so the writes
                // are never committed. With true, the scope closes first and the destructor ends
                // the batch.
                if (!endTheBatch) ::raise(SIGKILL);
            }
            ::raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    };
    // The unfinished batch runs first, while the file holds none of these keys. After the other
    // order the missing keys would prove nothing.
    writeAndDie(false);
    ASSERT_TRUE(Prefs::open(file));
    for (int i = 0; i < 36; ++i) EXPECT_FALSE(Prefs::hasKey("key" + std::to_string(i))) << i;
    // Closed again before the second fork, for the child to open a connection of its own.
    Prefs::close();

    writeAndDie(true);
    ASSERT_TRUE(Prefs::open(file));
    for (int i = 0; i < 36; ++i) EXPECT_EQ(Prefs::getInt("key" + std::to_string(i), -1), i);
    Prefs::close();
}

namespace {
/// Runs `body` in a child process and expects it to exit 0; gtest failures in the child
/// turn into its exit status.
void inChild(const std::function<void()>& body) {
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // A failed ASSERT in the body returns here early, and HasFailure turns it into exit status
        // 1. Leaving through _exit skips the fixture's destructor, which would delete the
        // directory the parent still needs.
        body();
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status, so this is settled before the status is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's checks failed";
}
} // namespace

TEST_F(PrefsTest, AStoreThatStopsTakingWritesGoesOnInMemoryAndTheFileKeepsWhatItHad) {
    openFile();
    Prefs::setInt("volume", 7);
    Prefs::setString("record", "ACE,83457,,83457,");
    Prefs::close();

    inChild([&] {
        ASSERT_TRUE(Prefs::open(file));
        // A full disk: the files may not grow past what they are now.
        ::signal(SIGXFSZ, SIG_IGN);
        // The soft limit is the present size of the file. With SIGXFSZ ignored, a write past it
        // fails with an error that can be handled instead of ending the process. The limit binds
        // the whole process, which is why this runs in a child.
        const rlimit limit{static_cast<rlim_t>(fs::file_size(file)), RLIM_INFINITY};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        auto cap = Log::capture();
        const std::string big(200000, 'x');
        {
            // The big value cannot fit under the limit, so the batch as a whole fails to reach the
            // file. Its three values must still be readable, including the one set after the big
            // one.
            Prefs::Batch batch;
            Prefs::setInt("volume", 3);
            Prefs::setString("big", big);
            Prefs::setInt("after", 1);
        }
        Prefs::setInt("later", 2);
        EXPECT_EQ(Prefs::getInt("volume"), 3);
        // Compared with == inside EXPECT_TRUE so that a failure does not print 200000 characters
        // twice.
        EXPECT_TRUE(Prefs::getString("big") == big);
        EXPECT_EQ(Prefs::getInt("after"), 1);
        EXPECT_EQ(Prefs::getInt("later"), 2);
        // Written before this child opened the store: the move to memory must bring the old
        // contents along.
        EXPECT_EQ(Prefs::getString("record"), "ACE,83457,,83457,");
        ASSERT_EQ(cap.lines().size(), 1u);
        EXPECT_NE(cap.lines()[0].find("cannot be written"), std::string::npos) << cap.lines()[0];
        EXPECT_NE(Prefs::takeNotice().find("cannot be saved"), std::string::npos);
        // Taking the notice clears it, so a caller can show it once and then gets an empty string.
        EXPECT_EQ(Prefs::takeNotice(), "");
    });

    openFile();
    // The child's 3 lived in its memory alone. The file still has the 7 from before the batch.
    EXPECT_EQ(Prefs::getInt("volume"), 7) << "the batch that could not be written is not half in the file";
    EXPECT_FALSE(Prefs::hasKey("after"));
    EXPECT_FALSE(Prefs::hasKey("later"));
    EXPECT_EQ(Prefs::getString("record"), "ACE,83457,,83457,");
    EXPECT_EQ(Prefs::takeNotice(), "");
}

TEST_F(PrefsTest, AReadOnlyStoreIsReadIntoMemoryAndLeftUntouched) {
    openFile();
    Prefs::setInt("volume", 7);
    Prefs::close();
    const fs::path storeDir = file.parent_path();
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The directory loses its write permission too, so no journal or other side file can be
    // created next to the store.
    fs::permissions(storeDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const auto before = snapshot(dir);

    inChild([&] {
        // Permissions do not hold back the superuser; an ordinary user they do.
        if (::geteuid() == 0) {
            ASSERT_EQ(::setgid(65534) | ::setuid(65534), 0);
        }
        auto cap = Log::capture();
        // Unlike an unusable file, a readable one opens with true and its values are served. The
        // write that follows changes the copy in memory.
        ASSERT_TRUE(Prefs::open(file));
        EXPECT_EQ(Prefs::getInt("volume"), 7);
        Prefs::setInt("volume", 2);
        EXPECT_EQ(Prefs::getInt("volume"), 2);
        // Opening and writing together log a single line.
        ASSERT_EQ(cap.lines().size(), 1u);
        EXPECT_NE(cap.lines()[0].find("cannot be written"), std::string::npos) << cap.lines()[0];
        EXPECT_NE(Prefs::takeNotice(), "");
        Prefs::close();
    });

    EXPECT_EQ(snapshot(dir), before);
    // The directory needs its write permission back, or the fixture could not remove the file in
    // it.
    fs::permissions(storeDir, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}
