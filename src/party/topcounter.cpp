/*
 * Launches one ball per call from a randomly drawn pose until the maximum is reached. The pose
 * object itself is tilted first, and the ball then takes its position and rotation from it, so the
 * tilt must come before the spawn.
 */
#include "party/topcounter.hpp"
#include "party/BallBurst.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

void topcounter::topkontorol() {
    if (topsayi >= toptotal || topposes.empty()) return;
    const int a = Random::range(0, static_cast<int>(topposes.size()));
    const int b = Random::range(-10, 10);
    // Aims are read before the first tilt and again only when the number of poses changes. An
    // empty pose gets a zero aim, which keeps both lists on the same indices.
    if (aims_.size() != topposes.size()) {
        aims_.clear();
        for (const Ref<GameObject>& p : topposes) aims_.push_back(p ? p->transform.localEulerAngles() : Vec3{0});
    }
    GameObject* pose = topposes[a].get();
    if (pose) {
        const Vec3 aim = aims_[a];
        pose->transform.setLocalEulerAngles({aim.x + static_cast<float>(b), aim.y, aim.z});
        Scene& scene = gameObject().scene();
        if (topprefab) {
            GameObject& ball = scene.instantiate(topprefab, pose->transform.position(), pose->transform.rotation());
            ball.transform.localScale = Vec3{7};
            // Only poses 0 and 1 have an animation, an effect and a push; a ball from a later pose
            // gets no force here.
            if (a < 2) {
                const Ref<Animation>& anim = a == 0 ? top1anim : top2anim;
                if (anim) anim->play();
                if (const Ref<GameObject>& place = a == 0 ? toppartpos1 : toppartpos2; place)
                    BallBurst::show(scene, topparticle, *place, 1.0f);
                if (auto* rb = ball.get<Rigidbody>()) {
                    rb->addForce(pose->transform.forward() * 500.0f, ForceMode::Force);
                    rb->addForce({0, 250, 0}, ForceMode::Force);
                }
            }
        }
    }
    // Counts the call even when the pose or the prefab is unset, so the launcher still runs out.
    topsayi += 1;
}
