#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include "platform/core/Object.hpp"
#include "platform/scene/Subsystem.hpp"
#include "replay/ReplayFile.hpp"

class GameObject;
class GhostCar;
class PauseManager;

/// Records every race scene the engine loads: the race's settings as the store holds them
/// when the scene is built, then each tick's controls (InputChannels) right after the input
/// poll, and player 1's pose after every kPoseStride-th unpaused tick. Ask for it after
/// the InputSystem. The recording of a scene ends when the scene is left, or by finish().
class ReplayRecorder : public Subsystem {
public:
    /// The track-file hash of a scene name; nothing for a scene that is no race.
    std::function<std::optional<std::uint64_t>(const std::string& scene)> trackHash;
    /// Set: every race starts from this seed, as a headless run does. Unset: each race
    /// scene draws a fresh seed from the game's random numbers and records it.
    std::optional<std::uint64_t> seed;
    /// Headless runs record their limit, so a replay stops where the recording did.
    double maxSeconds = 600;
    /// Receives each finished recording of a scene that was left, with the track's
    /// "_Lead" string as it was when the race began.
    std::function<void(ReplayFile&&, const std::string& leadAtStart)> onRecorded;
    /// The run a time trial of `laps` laps on `track` races against; nothing: no ghost.
    std::function<std::optional<ReplayFile>(const std::string& track, int laps)> ghostFor;

    bool recording() const { return active_; }
    /// Ends the current recording and returns it.
    std::optional<ReplayFile> finish();

    void sceneLoading(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void beginFrame(double frameSeconds) override;
    void afterLateFrame() override;

private:
    void keepSettings();
    void startGhost(Scene& scene, GameObject& player1);

    bool active_ = false;
    bool settingsKept_ = false;
    ReplayFile file_;
    std::string leadAtStart_;
    Scene* scene_ = nullptr;
    std::uint64_t unpaused_ = 0;
    bool ghostChecked_ = false;
    Ref<PauseManager> pause_;
};
