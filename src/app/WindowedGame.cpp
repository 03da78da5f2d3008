/*
 * Runs the game in a window, turning command-line options into stored preferences, engine services
 * and a first scene. run() opens the data directory first, because the window settings and the
 * replay store depend on it. It then sets up the recorder, window, sound and ads, registers the
 * scenes, loads one and loops until quit is requested or the frame count is reached. The exit
 * status is 2 for an unusable directory, frame-times path or screenshot, and 1 when the window
 * cannot open or the frame-times file cannot be completed.
 */
#include "app/WindowedGame.hpp"
#include <algorithm>
#include <charconv>
#include <iostream>
#include <utility>
#include <vector>
#include "app/FrameTimesFile.hpp"
#include "content/GameScenes.hpp"
#include "content/StoreNoticeOverlay.hpp"
#include "content/TrackFingerprint.hpp"
#include "data/PrefKeys.hpp"
#include "party/flow/PartySceneList.hpp"
#include "party/flow/PrivacyPolicy.hpp"
#include "platform/ads/AdsNetwork.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/backends/FrameStats.hpp"
#include "platform/backends/RendererWindow.hpp"
#include "platform/backends/sdl/AudioSdlDevice.hpp"
#include "platform/core/DataDir.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/system/Display.hpp"
#include "platform/system/Prefs.hpp"
#include "replay/ReplayRecorder.hpp"
#include "replay/ReplayStore.hpp"

namespace {
// The limits are inclusive: 320 x 240 passes, 319 x 240 does not. Typed and stored sizes go
// through the same test.
bool usable(ScreenSize s) {
    return s.width >= WindowedGame::kMinWindow.width && s.height >= WindowedGame::kMinWindow.height &&
           s.width <= WindowedGame::kMaxWindowSide && s.height <= WindowedGame::kMaxWindowSide;
}

/// Frame times per scene, in the order the scenes were first shown.
class SceneFrameTimes {
public:
    void add(const std::string& scene, const RendererWindow::FrameTime& t) {
        // A frame with no measured interval would distort the statistics, so it is left out.
        if (t.intervalMs <= 0) return;
        // The linear search over a vector keeps the scenes in first-shown order; a scene that is
        // shown again adds to its earlier entry.
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.first == scene; });
        if (it == scenes_.end()) it = scenes_.insert(scenes_.end(), {scene, FrameStats{}});
        it->second.add(t.intervalMs, t.workMs);
    }
    void print(std::ostream& out, ScreenSize size, const std::string& pacing) const {
        out << "frame times at " << size.width << "x" << size.height << ", MSAA " << Display::msaaSamples() << ", "
            << pacing << "\n";
        for (const auto& [scene, stats] : scenes_) out << "  " << scene << ": " << stats.text() << "\n";
    }

private:
    std::vector<std::pair<std::string, FrameStats>> scenes_;
};
} // namespace

bool WindowedGame::openDataDir(const std::string& dataDir, std::filesystem::path& dir) {
    dir = DataDir::resolve(dataDir.empty() ? std::nullopt : std::optional<std::string>(dataDir));
    std::string error;
    if (!DataDir::ensure(dir, error)) {
        std::cerr << "toyracer: " << error << "\n";
        return false;
    }
    Log::openFile(dir / "toyracer.log");
    Prefs::open(dir / "prefs.sqlite");
    return true;
}

std::optional<ScreenSize> WindowedGame::parseWindowSize(std::string_view text) {
    // Splits at the first x, so "1280x720x2" leaves "720x2" as the height, which number() then
    // rejects.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    // from_chars stops at the first character that does not fit a number, so the whole part must
    // have been consumed: "720p" fails, and so does the empty height of "1280x".
    auto number = [](std::string_view part, int& value) {
        const char* end = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data(), end, value);
        return !part.empty() && ec == std::errc() && ptr == end;
    };
    ScreenSize s;
    if (!number(text.substr(0, x), s.width) || !number(text.substr(x + 1), s.height) || !usable(s)) return std::nullopt;
    return s;
}

WindowSettings WindowedGame::startSettings(const Options& o) {
    // Reads the preference store, which must be open by now. With no stored level the current one
    // stays in force.
    Display::setQualityLevel(Prefs::getInt(PrefKeys::QualityLevel, Display::qualityLevel()));
    Display::setTargetFrameRate(kFrameRate);
    // An unset maxFps does not compare equal to 0, so this needs an explicit 0.
    if (o.maxFps == 0) Display::setVSyncCount(0);

    WindowSettings s;
    std::optional<ScreenSize> size = o.window;
    // A stored 100 x 100 with no window option leaves the size empty: a window then opens at the
    // defaults of WindowSettings, while full screen takes 0 x 0 below.
    if (const ScreenSize stored{Prefs::getInt(PrefKeys::ScreenWidth), Prefs::getInt(PrefKeys::ScreenHeight)};
        !size && usable(stored))
        size = stored;
    s.fullscreen = o.fullScreen || (!o.window && Prefs::getInt(PrefKeys::FullScreen) != 0);
    // Full screen at no chosen size keeps the display's own mode.
    if (!size && s.fullscreen) size = ScreenSize{0, 0};
    if (size) {
        s.width = size->width;
        s.height = size->height;
    }
    return s;
}

int WindowedGame::run(const Options& o) {
    std::filesystem::path dir;
    if (!openDataDir(o.dataDir, dir)) return 2;
    FrameTimesFile frameTimes;
    // Opened before the engine and window exist, so a bad path ends the run before a window
    // appears.
    if (!o.frameTimesPath.empty() && !frameTimes.open(o.frameTimesPath, std::cerr)) return 2;
    Engine engine(std::make_unique<RealClock>());
    // The game ticks on the same 1/60 s clock as a headless run, so a race recorded in
    // the window re-runs headless exactly, however fast the frames are drawn.
    engine.setFixedTick(1.0 / kFrameRate);
    engine.system<InputSystem>(); // first: every other service sees this frame's keys
    // The recorder callbacks below reach the store through current(), so it is opened before they
    // can run.
    ReplayStore::open(dir);
    ReplayRecorder& recorder = engine.system<ReplayRecorder>();
    recorder.trackHash = [](const std::string& scene) { return TrackFingerprint::ofInstalled(scene); };
    recorder.onRecorded = [](ReplayFile&& race, const std::string& leadAtStart) {
        ReplayStore::current()->keep(race, leadAtStart);
    };
    recorder.ghostFor = [](const std::string& track, int laps) { return ReplayStore::current()->best(track, laps); };
    std::unique_ptr<RendererWindow> window = RendererWindow::open(startSettings(o));
    if (!window) return 1;
    // Tests whether the option is set, not its value, so an explicit 0 is passed on too.
    if (o.maxFps) window->holdFrameRate(*o.maxFps);
    // On unless asked off; without a budget it holds the frame interval paced to.
    if (!o.frameBudgetMs || *o.frameBudgetMs > 0) window->governQuality(o.frameBudgetMs.value_or(0));
    AudioSdlDevice::attachTo(engine.system<Audio>());
    AdsNetwork& ads = AdsNetwork::get();
    ads.loadSettings(dir / "ads.json");
    if (o.adsLatency) ads.setLatency(*o.adsLatency);
    if (o.adsFailRate) ads.setFailRate(*o.adsFailRate);
    PrivacyPolicy::loadSettings(dir / "privacy.json");

    const std::optional<std::string> race = o.race ? std::optional(o.race->name) : std::nullopt;
    TrackRecipe::Options raceOptions;
    if (race) {
        // The defaults go in first so that a player count from the command line overwrites them.
        // The car count is then raised to the final player count: 1 car asked for with 2 players
        // gives 2.
        GameScenes::storeRaceDefaults();
        if (o.players) Prefs::setInt(PrefKeys::HowManyPlayers, *o.players);
        raceOptions.cars = std::max(o.cars.value_or(raceOptions.cars), Prefs::getInt(PrefKeys::HowManyPlayers));
    }
    registerGameScenes(engine.scenes(), o.race, raceOptions);
    // Seeded before the first scene is loaded, so random numbers drawn during loading follow the
    // seed too.
    if (o.seed) Random::seed(*o.seed);
    std::string first = race ? *race : o.party ? PartySceneList::names[PartySceneList::Intro] : GameScenes::FirstScene;
    // A party level replaces whichever scene was chosen above, a race included.
    if (!o.partyLevel.empty()) {
        const int stored = Prefs::getInt(PrefKeys::HowManyPlayers);
        // Without a player option a stored 2 stays 2, while other values such as 0 or 4 become 1.
        // The result is written back to the store.
        Prefs::setInt(PrefKeys::HowManyPlayers, o.players.value_or(stored == 2 ? 2 : 1));
        first = o.partyLevel;
    }
    engine.scenes().loadNow(engine.scenes().indexOf(first));
    // A run that starts at a race or a level tells of a store problem too.
    StoreNoticeOverlay::add(engine.scene());
    const bool timed = !o.frameTimesPath.empty();
    SceneFrameTimes times;
    // The count is tested before the frame runs: with frames = 3 the loop runs for i = 0, 1 and 2.
    for (int i = 0; !engine.quitRequested() && (o.frames <= 0 || i < o.frames); ++i) {
        window->beginFrame();
        engine.frame();
        const RendererWindow::FrameTime t = window->pace();
        if (!timed) continue;
        // The time goes to the scene that is current once the frame has run.
        times.add(engine.scene().name(), t);
        frameTimes.add(engine.scene().name(), t);
    }
    if (timed) times.print(std::cout, window->window().size(), window->pacingText());
    if (!o.screenshotPath.empty() && !Screenshot::save(o.screenshotPath)) return 2;
    if (timed && !frameTimes.close(std::cerr)) return 1;
    return 0;
}
