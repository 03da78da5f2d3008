/*
 * Spawns balls from a routine that onStart launches after caching the list sizes, which spawnOne
 * uses as its drawing ranges; the lists must therefore not shrink later. The routine spawns first
 * and waits afterwards, and it ends once levelint leaves the spawning variants.
 */
#include "party/topmanager.hpp"
#include "party/BallBurst.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace {
bool spawningVariant(int level) { return level == 5 || level == 6 || level == 10; }
} // namespace

void topmanager::onStart() {
    ball_size = static_cast<int>(BallPrefab.size());
    location_size = static_cast<int>(BallPoints.size());
    particle_size = static_cast<int>(particlepos.size());
    startRoutine("SpawnBalls", SpawnBalls());
}

Routine topmanager::SpawnBalls() {
    while (spawningVariant(levelint)) {
        spawnOne();
        // The interval is read anew on every round, so a change to atistime takes effect from the
        // next wait.
        co_await seconds(levelint == 10 ? atistime : 1.0);
    }
}

void topmanager::spawnOne() {
    // A level without balls or spawn points has nothing to draw from.
    if (ball_size <= 0 || location_size <= 0) return;
    const int a = Random::range(0, ball_size);
    const int b = Random::range(0, location_size);
    // With no effects to draw from, -1 skips the burst while the ball still spawns.
    const int c = particle_size > 0 ? Random::range(0, particle_size) : -1;
    if (b < 4) {
        const Ref<GameObject> places[] = {particle1, particle2, particle3, particle4};
        const Ref<Animation> anims[] = {top1anim, top2anim, top3anim, top4anim};
        if (c >= 0 && places[b]) BallBurst::show(gameObject().scene(), particlepos[c], *places[b], levelint == 5 ? 1.0f : 0.1f);
        if (anims[b]) anims[b]->play();
    }
    // The burst and animation have already played by now, so they do not depend on the point or
    // prefab being set.
    GameObject* point = BallPoints[b].get();
    if (!point || !BallPrefab[a]) return;
    GameObject& ball = gameObject().scene().instantiate(BallPrefab[a], point->transform.position(), point->transform.rotation());
    ball.transform.localScale *= 3.0f;
    // The ball carries the spawn point's rotation, so turning the point aims the push.
    if (auto* rb = ball.get<Rigidbody>()) rb->addForce(ball.transform.up() * forcefloat, ForceMode::Force);
}
