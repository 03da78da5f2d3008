/*
 * Advances animations before animators, so where both drive the same transform property in a
 * frame, the animator's pose is the one that stays.
 */
#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/scene/Engine.hpp"

void AnimationSystem::afterFrame(float frameSeconds) {
    Scene& scene = Engine::current().scene();
    for (Animation* a : scene.findAll<Animation>())
        if (a->enabled) a->advance(frameSeconds);
    for (Animator* a : scene.findAll<Animator>())
        if (a->enabled) a->advance(frameSeconds);
}
