#include <gtest/gtest.h>
#include <spawn.h>
#include <cstdlib>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all = path;
    for (std::size_t start = 0, end; start <= all.size(); start = end + 1) {
        end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        if (fs::exists(fs::path(all.substr(start, end - start)) / program)) return true;
    }
    return false;
}

/// Runs a program without a shell and returns its exit status (-1 when it could not run).
int run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Under the sanitizers the window's child checks addresses but not leaks: the GL driver
    // is unloaded before the leak check runs, so what it keeps cannot be told from ours (the
    // same code runs leak-checked headless in every other test).
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};
    const unsigned char* at(int x, int y) const { return rgb.get() + (static_cast<std::size_t>(y) * width + x) * 3; }
};

/// Spread of brightness over a rectangle; a blank or single-colour area has none.
double variance(const Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0, sq = 0;
    long n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const unsigned char* px = p.at(x, y);
            double v = (px[0] + px[1] + px[2]) / 3.0;
            sum += v;
            sq += v * v;
            ++n;
        }
    double mean = sum / static_cast<double>(n);
    return sq / static_cast<double>(n) - mean * mean;
}

/// Pixels of the title's yellow (rows counted from the top).
long titlePixels(const Picture& p, int x0, int y0, int x1, int y1) {
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* px = p.at(x, y);
            if (px[0] > 230 && px[1] > 180 && px[1] < 240 && px[2] < 90) ++n;
        }
    return n;
}
/// A windowed race of `frames` frames under Xvfb with `--frame-times`; the CSV's rows, each
/// split at its commas, and the log, with the data directory removed.
struct TimedRace {
    int status = -1;
    std::vector<std::vector<std::string>> rows;
    std::string header, log;
};
TimedRace timedRace(const std::string& frames, const std::string& budgetMs) {
    const fs::path dir = fs::temp_directory_path() / ("toyracer-times-" + std::to_string(getpid()) + "-" + budgetMs);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path csv = dir / "frames.csv";
    TimedRace r;
    r.status = run({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", TOYRACER_BIN, "--race", "Pinewood", "--players", "2",
                    "--cars", "8", "--window", "640x360", "--frames", frames, "--frame-budget", budgetMs, "--frame-times",
                    csv.string(), "--data-dir", dir.string()});
    std::ifstream in(csv);
    std::getline(in, r.header);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string f; std::getline(cells, f, ',');) fields.push_back(f);
        r.rows.push_back(fields);
    }
    std::ifstream logFile(dir / "toyracer.log");
    r.log.assign(std::istreambuf_iterator<char>(logFile), {});
    fs::remove_all(dir);
    return r;
}
} // namespace

TEST(WindowSmoke, ARaceWritesItsFrameTimesAndStepsQualityDownToHoldItsBudget) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    // No machine draws a split-screen race in 1 ms: the governor must step down to hold it.
    const TimedRace r = timedRace("200", "1");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.header, "frame,scene,interval_ms,work_ms,swap_ms,quality");
    ASSERT_EQ(r.rows.size(), 199u) << "every frame but the first, which has no start to time from";
    int last = 2;
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        const std::vector<std::string>& row = r.rows[i];
        ASSERT_EQ(row.size(), 6u) << i;
        EXPECT_EQ(row[0], std::to_string(i + 1));
        EXPECT_EQ(row[1], "Pinewood");
        const double interval = std::stod(row[2]), work = std::stod(row[3]);
        EXPECT_GT(work, 0) << i;
        EXPECT_LE(work, interval + 0.01) << "the work is part of the frame's interval, row " << i;
        const int quality = std::stoi(row[5]);
        EXPECT_TRUE(quality == last || quality == last - 1) << "one level at a time, down only, row " << i;
        last = quality;
    }
    EXPECT_EQ(r.rows.front()[5], "2") << "starts at the chosen level";
    EXPECT_LT(last, 2);
    EXPECT_NE(r.log.find("Window: quality down to 1: frame p90 "), std::string::npos) << r.log;
    EXPECT_NE(r.log.find(" over budget 1.0 ms"), std::string::npos);

    // A budget of 0 leaves the quality as chosen.
    const TimedRace off = timedRace("60", "0");
    ASSERT_EQ(off.status, 0);
    ASSERT_EQ(off.rows.size(), 59u);
    for (const auto& row : off.rows) EXPECT_EQ(row.at(5), "2");
    EXPECT_EQ(off.log.find("quality down"), std::string::npos);
}

TEST(WindowSmoke, DemoDrawsBothViewportsAndTheHud) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path out = fs::temp_directory_path() / ("toyracer-smoke-" + std::to_string(getpid()) + ".png");
    fs::remove(out);
    int status = run({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", TOYRACER_BIN, "--demo", "--screenshot", out.string(),
                      "--frames", "30"});
    ASSERT_EQ(status, 0) << "the demo run failed";
    ASSERT_TRUE(fs::exists(out)) << "no screenshot written";

    Picture p;
    int channels = 0;
    p.rgb.reset(stbi_load(out.string().c_str(), &p.width, &p.height, &channels, 3));
    fs::remove(out);
    ASSERT_TRUE(p.rgb) << "the screenshot is not a readable PNG";
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);

    // Each camera draws a scene, not a flat clear colour.
    EXPECT_GT(variance(p, 0, 120, 640, 600), 100);
    EXPECT_GT(variance(p, 640, 120, 1280, 600), 100);
    // Two cameras at different places see different pictures.
    long differing = 0;
    for (int y = 150; y < 600; y += 10)
        for (int x = 0; x < 640; x += 10) {
            const unsigned char *a = p.at(x, y), *b = p.at(x + 640, y);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60) ++differing;
        }
    EXPECT_GT(differing, 300);
    // The yellow title at the top centre is drawn over the cameras.
    EXPECT_GT(titlePixels(p, 430, 0, 850, 80), 400);
    EXPECT_LT(titlePixels(p, 0, 200, 400, 720), 50); // and is not smeared over the picture
}
