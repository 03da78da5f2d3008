/*
 * Supplies the small world that the course tests share: box blocks, a wide floor and a capsule
 * character, built on the engine fixture. Its clock advances by exactly one physics step per
 * frame, so tests can count steps as time. Nothing is built until a test asks for it.
 */
#pragma once
#include <memory>
#include <string>
#include "party/course/CharacterControls.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "support/EngineFixture.hpp"
#include "support/ExpectVec.hpp"

/// One physics step per frame, a frictionless floor with its top at y 0, and a character.
class CourseFixture : public EngineFixture {
protected:
    static constexpr float kHalfHeight = 0.9f;

    CourseFixture() { engine.setClock(std::make_unique<FixedClock>(Time::kStep)); }

    void steps(int n) { frames(n); }

    // Boxes get no Rigidbody, so they stay where they are put; `center` is the middle of the box,
    // not its base.
    GameObject& block(const std::string& name, Vec3 center, Vec3 size, const std::string& tag = "Untagged") {
        GameObject& g = scene().create(name);
        g.tag = tag;
        g.transform.localPosition = center;
        auto* box = g.add<BoxCollider>();
        box->size = size;
        // Both floor and capsule have zero friction, so the speeds measured come from the
        // character script and not from contact drag.
        box->friction = 0;
        return g;
    }
    GameObject& ground(const std::string& tag = "Untagged") { return block("Ground", {0, -0.5f, 0}, {200, 1, 200}, tag); }

    /// A capsule 1.8 high standing with its feet at `feet` (or placed there to fall).
    CharacterControls& character(Vec3 feet = {0, 0, 0}) {
        GameObject& g = scene().create("Player");
        g.tag = "Player";
        g.layer = 2;
        // The body's origin is its middle, so it goes half a height above the feet, plus a gap of
        // 0.02 that keeps it from starting in contact with the floor.
        g.transform.localPosition = feet + Vec3{0, kHalfHeight + 0.02f, 0};
        g.add<Rigidbody>();
        auto* capsule = g.add<CapsuleCollider>();
        capsule->radius = 0.45f;
        capsule->height = 2 * kHalfHeight;
        capsule->friction = 0;
        // Added last, when the body and capsule are already on the object.
        return *g.add<CharacterControls>();
    }
    static Vec3 velocity(CharacterControls& c) { return c.rb->velocity(); }
    static float horizontalSpeed(CharacterControls& c) {
        const Vec3 v = velocity(c);
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
};
