/*
 * Shared ground for the physics tests: a fixture whose clock advances one physics step per frame,
 * builders for boxes, bodies and flat meshes, and a component that logs events. Tests build
 * objects in the fixture's scene, adjust the returned references and call steps() to let the world
 * take changes in. Queries and transforms then show the result.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "support/EngineFixture.hpp"
#include "support/ExpectVec.hpp"


/// Writes down every physics event its object hears.
class PhysicsRecorder : public Component {
public:
    void onTriggerEnter(Collider& other) override { log.push_back("enter " + other.gameObject().name); }
    void onTriggerExit(Collider& other) override { log.push_back("exit " + other.gameObject().name); }
    void onCollisionBegin(const Collision& c) override {
        log.push_back("begin " + c.gameObject->name);
        // Kept as a copy, so that a test can look at the contact after the callback has returned.
        collisions.push_back(c);
    }
    // Entries stay in the order the events arrive, so tests can compare the whole list.
    std::vector<std::string> log;
    std::vector<Collision> collisions;
};

/// An engine whose every frame is exactly one physics step.
class PhysicsTest : public EngineFixture {
protected:
    PhysicsTest() { engine.setClock(std::make_unique<FixedClock>(Time::kStep)); }

    void steps(int n) { frames(n); }

    // The size is the full edge length and goes to the collider, leaving the object's scale at its
    // default.
    GameObject& box(const std::string& name, const Vec3& position, const Vec3& size = Vec3{1}, int layer = 0) {
        GameObject& g = scene().create(name);
        g.layer = layer;
        g.transform.localPosition = position;
        g.add<BoxCollider>()->size = size;
        return g;
    }

    Rigidbody& body(GameObject& g, float mass = 1, bool gravity = true) {
        auto* b = g.add<Rigidbody>();
        b->mass = mass;
        b->useGravity = gravity;
        return *b;
    }

    /// A flat square of 2 * cells * cells triangles centred on the origin, facing up.
    GameObject& grid(const std::string& name, float half, int cells) {
        GameObject& g = scene().create(name);
        auto* m = g.add<MeshCollider>();
        // A half width of 2 with 4 cells gives a spacing of 1. Vertices are stored row by row
        // along x, cells + 1 to a row.
        const float step = 2 * half / cells;
        for (int z = 0; z <= cells; ++z)
            for (int x = 0; x <= cells; ++x) m->vertices.push_back({-half + x * step, 0, -half + z * step});
        for (int z = 0; z < cells; ++z)
            for (int x = 0; x < cells; ++x) {
                // With 2 cells the first square has a = 0, b = 1, c = 3, d = 4 and yields
                // triangles 0 3 1 and 1 3 4. This winding makes the normals point to +y; reversing
                // it would turn the faces down.
                unsigned a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
                m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
            }
        return g;
    }
};
