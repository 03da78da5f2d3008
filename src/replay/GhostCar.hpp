#pragma once
#include <cstdint>
#include <optional>
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "replay/ReplayFile.hpp"

class GameObject;
class PauseManager;
class Scene;

/// A see-through car that drives a recorded run's path: it shows, after each unpaused
/// tick, where the recorded player 1 was after the same tick. It has no collider and no
/// part in the race: it is only drawn.
class GhostCar : public Component {
public:
    /// Tint and opacity of every piece of the ghost's body.
    static constexpr float kAlpha = 0.5f;
    static inline const Vec4 kTint{0.75f, 0.9f, 1.0f, kAlpha};

    std::vector<ReplayFile::Pose> poses; ///< every ReplayFile::kPoseStride unpaused ticks
    std::uint64_t tick = 0;              ///< unpaused tick shown next

    /// A ghost named "Ghost" in `scene`, its body copied from the drawn pieces of `model`
    /// (player 1's car), that shows the pose of unpaused tick `firstTick` after the next tick.
    static GhostCar& spawn(Scene& scene, std::vector<ReplayFile::Pose> poses, std::uint64_t firstTick,
                           const GameObject& model);
    /// The recorded pose after unpaused tick `k`: a sample where there is one, in between
    /// the blend of its neighbours; nothing past the last sample.
    static std::optional<ReplayFile::Pose> poseAt(const std::vector<ReplayFile::Pose>& poses, std::uint64_t k);

    void onLateFrame() override;

private:
    Ref<PauseManager> pause_;
    bool pauseLooked_ = false;
};
