#pragma once
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Template.hpp"

class Animation;
class GameObject;

/// The ball level's spawner: one ball per interval from a random spawn point, with a burst
/// and an animation at the first four points, for as long as the level runs.
class topmanager : public Component {
public:
    std::vector<Template> particlepos;                 ///< burst effects, one drawn per spawn
    Ref<GameObject> particle1, particle2, particle3, particle4; ///< burst places of points 0..3
    std::vector<Ref<GameObject>> BallPoints;           ///< spawn points
    std::vector<Template> BallPrefab;                  ///< balls, one drawn per spawn
    int ball_size = 0, location_size = 0, particle_size = 0;
    Ref<Animation> top1anim, top2anim, top3anim, top4anim; ///< spawn animations of points 0..3
    float forcefloat = 0; ///< upward push of a new ball (N, applied over one step)
    int levelint = 0;     ///< variant: 5, 6 or 10; any other spawns nothing
    float atistime = 1;   ///< spawn interval of variant 10 (s)

    void onStart() override;
    Routine SpawnBalls();

private:
    void spawnOne();
};
