#pragma once
#include <gtest/gtest.h>
#include "content/CarTableFile.hpp"
#include "content/CarTemplates.hpp"
#include "data/CarTuning.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/system/Prefs.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/CarDriveModel.hpp"

/// An engine with an in-memory preference store, plus helpers to lay a flat road and
/// put a car from a template on it.
class CarFixture : public EngineFixture {
protected:
    CarFixture() { Prefs::openInMemory(); }

    /// A flat road mesh (as tracks use) centred on the origin at height y.
    GameObject& road(float size = 80, float y = 0) {
        GameObject& g = scene().create("Road");
        g.transform.localPosition = {0, y, 0};
        auto* mesh = g.add<MeshCollider>();
        auto plane = MeshShapes::plane(size, size);
        mesh->vertices = plane->vertices;
        mesh->indices = plane->indices;
        return g;
    }

    /// A static box, e.g. a wall (tag "Wall").
    GameObject& box(const std::string& name, const Vec3& centre, const Vec3& size, const std::string& tag = "Untagged") {
        GameObject& g = scene().create(name);
        g.tag = tag;
        g.transform.localPosition = centre;
        g.add<BoxCollider>()->size = size;
        return g;
    }

    /// A car of `tuning` with its ray origins `height` above `at`, heading along +Z.
    CarController& spawn(const CarTuning& tuning, const Vec3& at = {0, 0, 0}, float height = 0.13f) {
        GameObject& obj = scene().instantiate(CarTemplates::makeTemplate(tuning), at + Vec3{0, height, 0}, Math::Identity);
        return *obj.get<CarController>();
    }

    /// The first car of the game's table.
    static CarTuning firstSpec() { return CarTableFile::load().slots.at(0).at(0); }

    /// Applies the scripted input now, without running a frame.
    void pollInput() { Input::beginFrame(1.0 / 60.0); }

    static constexpr float h = Time::kStep;
};
