/*
 * Prepares the process-wide store, random numbers and input backend for a run, and hands the
 * caller the input and engine to own.
 */
#include "app/HeadlessEngine.hpp"
#include <filesystem>
#include "platform/core/DataDir.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/system/Prefs.hpp"

bool HeadlessEngine::open(const std::string& dataDir, std::uint64_t seed, HeadlessEngine& out, std::string& error) {
    if (!dataDir.empty()) {
        const std::filesystem::path dir(dataDir);
        if (!DataDir::ensure(dir, error)) return false;
        Prefs::open(dir / "prefs.sqlite");
    } else {
        Prefs::openInMemory();
    }
    Random::seed(seed);
    out.input = std::make_unique<ScriptedInput>();
    Input::reset();
    // The backend is a raw pointer, so whoever owns out.input must call setBackend(nullptr) before
    // destroying it.
    Input::setBackend(out.input.get());
    out.engine = std::make_unique<Engine>(std::make_unique<FixedClock>(1.0 / 60.0));
    out.engine->system<InputSystem>();
    return true;
}
