#pragma once
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Template.hpp"

class Animation;
class GameObject;

/// A ball launcher told when to fire (`topkontorol`): one ball from a random launch pose,
/// aimed a few degrees up or down at random, until `toptotal` balls have gone.
class topcounter : public Component {
public:
    Ref<GameObject> toppartpos1, toppartpos2; ///< launch effect places of poses 0 and 1
    Template topparticle;                     ///< launch effect
    Ref<Animation> top1anim, top2anim;        ///< launch animations of poses 0 and 1
    Template topprefab;                       ///< ball
    std::vector<Ref<GameObject>> topposes;    ///< launch poses
    int topsayi = 0;                          ///< balls launched so far
    int toptotal = 0;                         ///< most balls launched

    /// Launches one ball when below the maximum.
    void topkontorol();

private:
    /// Each pose's aim as the scene set it, so the random tilt never drifts from it.
    std::vector<Vec3> aims_;
};
