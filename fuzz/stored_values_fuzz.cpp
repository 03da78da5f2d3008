// What the store holds when the game starts: lines "key=value" written into a store in
// memory (an int key whose value is no int is stored as text, as a damaged or foreign
// writer could leave it), then the menu and a race scene run on it.
#include <charconv>
#include <set>
#include <string>
#include "FuzzTarget.hpp"
#include "content/TrackFile.hpp"
#include "content/TrackRecipe.hpp"
#include "content/menu/MenuRecipe.hpp"
#include "data/PrefKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/system/Prefs.hpp"

namespace {
bool intKey(const std::string& key) {
    static const std::set<std::string> ints = {
        PrefKeys::HowManyPlayers, PrefKeys::DifficultyChoise, PrefKeys::LastTableLoaded, PrefKeys::CurrentScore,
        PrefKeys::WeAreOnTrack,   PrefKeys::sound,            PrefKeys::HowManyGold,     PrefKeys::TouchButtons,
        PrefKeys::ScreenWidth,    PrefKeys::ScreenHeight,     PrefKeys::FullScreen,      PrefKeys::QualityLevel};
    // Keys with this suffix are matched by their ending, since the part before it varies.
    return ints.count(key) || key.ends_with("_CarLastSelection");
}

void store(std::string_view text) {
    Prefs::openInMemory();
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // On the last line `end` is npos, and substr then takes all that is left.
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Only the first '=' separates, so "a=b=c" stores "b=c" under "a". A line without one is
        // skipped.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string key(line.substr(0, eq));
        const std::string_view value = line.substr(eq + 1);
        int i = 0;
        float f = 0;
        // from_chars accepts a leading number, so "12abc" is stored as the int 12, while
        // "4294967307" is out of range and falls through to text.
        if (intKey(key) && std::from_chars(value.data(), value.data() + value.size(), i).ec == std::errc{})
            Prefs::setInt(key, i);
        else if (key == PrefKeys::GlobalVolume && std::from_chars(value.data(), value.data() + value.size(), f).ec == std::errc{})
            Prefs::setFloat(key, f);
        else
            Prefs::setString(key, value);
    }
}

const std::vector<TrackData>& tracks() {
    static const std::vector<TrackData> all = TrackFile::loadAll();
    return all;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Log::setEcho(false);
    store(fuzzText(data, size));
    // A fixed seed makes an input that fails do so again when replayed.
    Random::seed(1);
    // Declared outside the engine's block because the backend pointer refers to it until it is
    // cleared below.
    ScriptedInput input;
    Input::reset();
    Input::setBackend(&input);
    {
        // The inner block destroys the engine while the input backend and the store are still in
        // place; both are taken down only afterwards.
        Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
        engine.system<InputSystem>();
        engine.scenes().add("MainMenu", [](Scene& scene) { MenuRecipe::build(scene, tracks()); });
        engine.scenes().add(tracks().front().name, TrackRecipe::recipe(tracks().front()));
        engine.scenes().loadNow(0);
        engine.runFrames(10);
        engine.scenes().loadNow(1);
        // Two seconds of race at 1/60 s per frame, on the same engine and store that the menu has
        // just used.
        engine.runFrames(120);
    }
    Input::setBackend(nullptr);
    Prefs::close();
    return 0;
}
