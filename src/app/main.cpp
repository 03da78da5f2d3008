// Entry point: picks the run (headless race, demo, windowed game), then sets up the
// data directory, the log file and the preference store before anything reads them.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <string>
#include "app/HeadlessRace.hpp"
#include "app/WindowedGame.hpp"
#include "app/demo/DemoScene.hpp"

namespace {
bool hasArg(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == name) return true;
    return false;
}

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
} // namespace

int main(int argc, char** argv) {
    if (hasArg(argc, argv, "--headless") || hasArg(argc, argv, "--list-tracks")) return headlessMain(argc, argv);

    CLI::App app{"Toyracer: a small arcade racing game"};
    WindowedGame::Options o;
    bool demo = false;
    DemoScene::Options d;
    app.add_option("--screenshot", o.screenshotPath, "render --frames frames, save a PNG of the window and exit");
    app.add_option("--frames", o.frames, "frames to render before the screenshot (default 60)")->check(CLI::PositiveNumber);
    app.add_option("--data-dir", o.dataDir, "where the preference store and log live");
    app.add_option("--ads-latency", o.adsLatency, "seconds a simulated ad takes to load")->check(CLI::NonNegativeNumber);
    app.add_option("--ads-fail-rate", o.adsFailRate, "share of simulated ad loads that fail")->check(CLI::Range(0.0, 1.0));
    app.add_flag("--demo", demo, "the presentation demo scene instead of the game");
    app.add_option("--viewports", d.viewports, "demo: 1 camera, or 2 side by side")->check(CLI::Range(1, 2));
    app.add_option("--quality", d.qualityLevel, "demo: quality level to run at (0 Low, 1 Medium, 2 High)")->check(CLI::Range(0, 2));
    app.add_flag("--frame-times", d.reportFrameTimes, "demo: vsync off, print frame-time statistics");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (!o.screenshotPath.empty() && o.frames <= 0) o.frames = 60;

    if (!displayAvailable()) {
        if (!o.screenshotPath.empty()) {
            std::cerr << "toyracer: --screenshot needs a display (try xvfb-run)\n";
            return 1;
        }
        std::cout << "No display: running the headless demo race instead of the window.\n";
        return WindowedGame::runHeadlessDemo(o);
    }
    if (demo) {
        d.screenshotPath = o.screenshotPath;
        d.frames = o.frames;
        return DemoScene::run(d);
    }
    return WindowedGame::run(o);
}
