/*
 * Checks the replay file format: a sample survives encoding and decoding, damaged bytes are
 * refused with a message that names the file and the cause, and loading from disk refuses
 * unsuitable paths. The tests start from one sample replay, whose bytes the refusal cases then
 * alter. A file ends in a checksum, so a change meant to reach a deeper check must have the
 * checksum renewed, while one left stale tests the checksum itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "replay/Fnv1a.hpp"
#include "replay/ReplayError.hpp"
#include "replay/ReplayFile.hpp"

using testing::HasSubstr;

namespace {
ReplayFile sample() {
    ReplayFile f;
    f.build = "0123456789abcdef";
    f.track = "Pinewood";
    f.trackHash = 0xfeedface12345678ull;
    f.mode = "TimeTrial";
    f.laps = 2;
    // Needs more than 32 bits, so a narrower field in the format would lose it.
    f.seed = 1ull << 60;
    f.settings = {{"HowManyPlayers", true, 1, {}}, {"PP_1_Desktop_Left", false, 0, "LeftArrow"}};
    f.keyChannels = {"LeftArrow", "UpArrow"};
    f.axisChannels = {"Joystick1Axis1"};
    f.padNames = {"Pad"};
    // The key bits change at tick 300 and the axis at tick 400, which gives runs of 300, 100 and
    // 100 ticks.
    for (int t = 0; t < 500; ++t) f.addTick({t < 300 ? 2u : 3u, {t < 400 ? 0.0f : -0.75f}});
    f.poses = {{{1, 2, 3}, {1, 0, 0, 0}}, {{1.5f, 2, 3}, {0.7071f, 0, 0.7071f, 0}}};
    f.finishMs = 83457;
    return f;
}

/// A file whose checksum is right again after a change of its bytes.
std::vector<std::uint8_t> resealed(std::vector<std::uint8_t> bytes) {
    // The checksum is the last 8 bytes, low byte first, and covers the bytes before them. The
    // input needs at least 8 bytes, or the unsigned size - 8 would wrap round.
    Fnv1a sum;
    sum.add(bytes.data(), bytes.size() - 8);
    for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<std::uint8_t>(sum.value() >> (8 * i));
    return bytes;
}
} // namespace

TEST(ReplayFile, EncodesWhatItDecodesAndRunsCompressUnchangedTicks) {
    const ReplayFile f = sample();
    ASSERT_EQ(f.runs.size(), 3u); // 500 ticks, two changes
    const std::vector<std::uint8_t> bytes = f.encode();
    // Fewer bytes than ticks: the bound holds only if equal ticks are stored as runs and not one
    // by one.
    EXPECT_LT(bytes.size(), 300u);
    const ReplayFile back = ReplayFile::decode(bytes, "a.replay");
    EXPECT_EQ(back.build, f.build);
    EXPECT_EQ(back.track, f.track);
    EXPECT_EQ(back.trackHash, f.trackHash);
    EXPECT_EQ(back.mode, f.mode);
    EXPECT_EQ(back.laps, 2);
    EXPECT_EQ(back.seed, f.seed);
    ASSERT_EQ(back.settings.size(), 2u);
    EXPECT_EQ(back.settings[0].intValue, 1);
    EXPECT_EQ(back.settings[1].text, "LeftArrow");
    EXPECT_EQ(back.keyChannels, f.keyChannels);
    EXPECT_EQ(back.padNames, f.padNames);
    // The tick count is the sum of the runs, 300 + 100 + 100.
    EXPECT_EQ(back.ticks(), 500u);
    ASSERT_EQ(back.runs.size(), f.runs.size());
    for (std::size_t i = 0; i < f.runs.size(); ++i) {
        EXPECT_EQ(back.runs[i].ticks, f.runs[i].ticks);
        EXPECT_EQ(back.runs[i].controls, f.runs[i].controls);
    }
    ASSERT_EQ(back.poses.size(), 2u);
    EXPECT_EQ(back.poses[1].position, f.poses[1].position);
    EXPECT_EQ(back.poses[1].rotation, f.poses[1].rotation);
    EXPECT_EQ(back.finishMs, 83457);
}

TEST(ReplayFile, RefusesWhatIsNotAWholeReplayOfThisFormat) {
    const std::vector<std::uint8_t> good = sample().encode();
    // Works on a copy and leaves the checksum stale, so a caller that wants to get past it wraps
    // the result in resealed().
    auto changed = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> b = good;
        b[at] = value;
        return b;
    };
    // Offsets of the header: magic 0-3, version 4-5, the build's length 6-7.
    std::vector<std::uint8_t> hugeRuns = good;
    // The run count sits right after the pads; find it by encoding up to there.
    {
        ReplayFile head = sample();
        head.runs.clear();
        head.poses.clear();
        // Without runs and poses, what follows the pads is three four-byte values, the run count
        // first, and the 8-byte checksum. The run count therefore starts 20 bytes before the end.
        // The parts ahead of it are the same as in the full sample, so the offset holds there too.
        const std::size_t runCountAt = head.encode().size() - 8 - 4 - 4 - 4;
        // Four bytes of 0xff make 4294967295, the count the message must quote.
        for (int i = 0; i < 4; ++i) hugeRuns[runCountAt + i] = 0xff;
        hugeRuns = resealed(hugeRuns);
    }
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // "Wrong magic" keeps its stale checksum and must still be reported as such, so the magic is
    // checked first. Byte 4 is the low byte of the version, so a 9 there reads as version 9.
    const std::vector<Case> cases = {
        {"empty", {}, "not a replay file (wrong magic)"},
        {"wrong magic", changed(0, 'X'), "not a replay file (wrong magic)"},
        {"other version", resealed(changed(4, 9)), "format version 9, this build reads version 1"},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
         "damaged or truncated"},
        {"magic only", std::vector<std::uint8_t>(good.begin(), good.begin() + 4), "truncated"},
        {"one byte flipped", changed(good.size() / 2, good[good.size() / 2] ^ 0x10), "damaged or truncated"},
        {"huge string length", resealed(changed(7, 0xff)), "build: "},
        {"huge run count", hugeRuns, "runs: 4294967295 is more than the"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Returning at all is a failure. An exception of another type isn't caught here and
            // fails the test as well.
            ReplayFile::decode(c.bytes, "x.replay");
            ADD_FAILURE() << "accepted";
        } catch (const ReplayError& e) {
            EXPECT_THAT(e.what(), HasSubstr("x.replay: "));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(ReplayFile, LoadRefusesMissingOddAndOversizedFiles) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("replayfile-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path big = dir / "big.replay";
    // The temporary stream creates the empty file, which is then stretched to one byte over the
    // limit, the smallest size that must be refused.
    std::filesystem::resize_file((std::ofstream(big), big), ReplayFile::kMaxBytes + 1);
    const std::filesystem::path saved = dir / "ok.replay";
    ASSERT_TRUE(sample().save(saved));
    EXPECT_EQ(ReplayFile::load(saved).finishMs, 83457);
    for (const auto& [file, message] : std::vector<std::pair<std::filesystem::path, std::string>>{
             {dir / "none.replay", "no such file"}, {dir, "not a regular file"}, {big, "larger than 8 MiB"}}) {
        try {
            ReplayFile::load(file);
            ADD_FAILURE() << file << " accepted";
        } catch (const ReplayError& e) {
            // The message has to begin with the path as given, so that a player can tell which
            // file was refused.
            EXPECT_THAT(e.what(), HasSubstr(file.string() + ": " + message));
        }
    }
    std::filesystem::remove_all(dir);
}
