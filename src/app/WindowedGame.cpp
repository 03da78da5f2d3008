#include "app/WindowedGame.hpp"
#include <iostream>
#include "content/GameScenes.hpp"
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

    const std::optional<std::string> race = o.race ? std::optional(o.race->name) : std::nullopt;
    registerGameScenes(engine.scenes(), o.race);
    if (race) GameScenes::storeRaceDefaults();
    engine.scenes().loadNow(race ? engine.scenes().indexOf(*race) : 0);
    for (int i = 0; !engine.quitRequested() && (o.frames <= 0 || i < o.frames); ++i) {
        window->beginFrame();
        engine.frame();
        window->pace();
    }
    if (!o.screenshotPath.empty() && !Screenshot::save(o.screenshotPath)) return 2;
    return 0;
}
