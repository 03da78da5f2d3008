#pragma once
#include <cstdint>
#include <memory>
#include <string>

class Engine;
class ScriptedInput;

/// What every headless run starts from: the preference store in `dataDir` (in memory when
/// empty), the game's random numbers seeded, a scripted input backend and an engine on a
/// fixed 1/60 s clock.
struct HeadlessEngine {
    std::unique_ptr<ScriptedInput> input;
    std::unique_ptr<Engine> engine;

    /// False, with the reason in `error`, when the store directory cannot be used.
    static bool open(const std::string& dataDir, std::uint64_t seed, HeadlessEngine& out, std::string& error);
};
