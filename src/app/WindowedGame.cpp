#include "app/WindowedGame.hpp"
#include <iostream>
#include "app/HeadlessRace.hpp"
#include "content/GameScenes.hpp"
#include "content/TrackFile.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/backends/sdl/AudioSdlDevice.hpp"
#include "platform/ads/AdsNetwork.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/DataDir.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/backends/RendererWindow.hpp"
#include "platform/render/Screenshot.hpp"

namespace {
// Data directory, log file and preference store; false (with a message) when the
// directory cannot be used.
bool openDataDir(const std::string& cliDir, std::filesystem::path& dir) {
    dir = DataDir::resolve(cliDir.empty() ? std::nullopt : std::optional<std::string>(cliDir));
    std::string error;
    if (!DataDir::ensure(dir, error)) {
        std::cerr << "toyracer: " << error << "\n";
        return false;
    }
    Log::openFile(dir / "toyracer.log");
    Prefs::open(dir / "prefs.sqlite");
    return true;
}
} // namespace

int WindowedGame::run(const Options& o) {
    std::filesystem::path dir;
    if (!openDataDir(o.dataDir, dir)) return 2;
    Engine engine(std::make_unique<RealClock>());
    engine.system<InputSystem>(); // first: every other service sees this frame's keys
    std::unique_ptr<RendererWindow> window = RendererWindow::open();
    if (!window) return 1;
    AudioSdlDevice::attachTo(engine.system<Audio>());
    AdsNetwork& ads = AdsNetwork::get();
    ads.loadSettings(dir / "ads.json");
    if (o.adsLatency) ads.setLatency(*o.adsLatency);
    if (o.adsFailRate) ads.setFailRate(*o.adsFailRate);

    registerGameScenes(engine.scenes());
    engine.scenes().loadNow(0);
    for (int i = 0; !engine.quitRequested() && (o.frames <= 0 || i < o.frames); ++i) {
        window->beginFrame();
        engine.frame();
        window->pace();
    }
    if (!o.screenshotPath.empty() && !Screenshot::save(o.screenshotPath)) return 2;
    return 0;
}

int WindowedGame::runHeadlessDemo(const Options& o) {
    std::filesystem::path dir;
    if (!openDataDir(o.dataDir, dir)) return 2;
    std::vector<std::filesystem::path> tracks = TrackFile::files();
    if (tracks.empty()) {
        std::cerr << "toyracer: no track files in " << TrackFile::defaultDir() << "\n";
        return 1;
    }
    HeadlessOptions h;
    h.dataDir = dir.string();
    h.race = tracks.front().string();
    return runHeadlessRace(h, std::cout, std::cerr);
}
