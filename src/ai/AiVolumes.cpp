/*
 * Turns the "ai" object of a track file into checked data and that data into scene objects.
 * Reading rejects a malformed entry at its own field, so building can use the values without
 * checking them again. Each trigger becomes a box across the route, while the sensors are only
 * stored in a kit object, from which each bot is fitted when its driver starts.
 */
#include "ai/AiVolumes.hpp"
#include <string>
#include "ai/AiSensorKit.hpp"
#include "ai/TriggersAI.hpp"
#include "ai/WaypointCircuit.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/Scene.hpp"

namespace {
/// A track's worth of volumes is a few dozen; the bound keeps a hostile file from
/// filling the scene with them.
constexpr std::size_t kMaxVolumes = 500;
/// Per-slot lists of a trigger: one entry per grid slot at most.
constexpr std::size_t kMaxSlots = 64;

AiVolumeData::Trigger readTrigger(const AssetNode& n) {
    AiVolumeData::Trigger t;
    t.distance = n["distance"].asFloat();
    // Depth is optional and otherwise keeps the default of the data type; a box without depth
    // could not be driven through.
    if (n.has("depth")) {
        t.depth = n["depth"].asFloat();
        if (t.depth <= 0) n["depth"].fail("must be greater than 0");
    }
    for (const AssetNode& v : n["allowRandomValue"].items(kMaxSlots)) t.allowRandomValue.push_back(v.asBool());
    for (const AssetNode& v : n["targets"].items(kMaxSlots)) t.targets.push_back(v.asFloat());
    for (const AssetNode& v : n["successRate"].items(kMaxSlots)) {
        // Both ends are allowed: 0 and 100 are valid chances.
        const int r = v.asInt();
        if (r < 0 || r > 100) v.fail("must be a percentage, 0 … 100");
        t.successRate.push_back(r);
    }
    // Every slot the volume may touch needs its offset and its chance.
    const std::string slots = std::to_string(t.allowRandomValue.size());
    // The length of "allowRandomValue" sets the number of slots. With 4 entries there, 3 targets
    // are refused, while 5 pass and the extra one is kept.
    if (t.targets.size() < t.allowRandomValue.size())
        n["targets"].fail("needs at least " + slots + " values, one per slot of \"allowRandomValue\"");
    if (t.successRate.size() < t.allowRandomValue.size())
        n["successRate"].fail("needs at least " + slots + " values, one per slot of \"allowRandomValue\"");
    return t;
}

AiVolumeData::Sensor readSensor(const AssetNode& n) {
    AiVolumeData::Sensor s;
    s.whatray = n["whatray"].asInt();
    if (s.whatray < 1 || s.whatray > 4) n["whatray"].fail("must be 1, 2, 3 or 4");
    s.center = n["center"].asVec3();
    s.size = n["size"].asVec3();
    if (s.size.x <= 0 || s.size.y <= 0 || s.size.z <= 0) n["size"].fail("every entry must be greater than 0");
    return s;
}
} // namespace

AiVolumeData AiVolumes::read(const AssetNode& ai) {
    AiVolumeData data;
    // Both lists are optional, so an empty object is valid and yields no volumes.
    if (!ai.isObject()) ai.fail("expected an object with \"triggers\" and/or \"sensors\"");
    if (ai.has("triggers"))
        for (const AssetNode& t : ai["triggers"].items(kMaxVolumes)) data.triggers.push_back(readTrigger(t));
    if (ai.has("sensors"))
        for (const AssetNode& s : ai["sensors"].items(kMaxVolumes)) data.sensors.push_back(readSensor(s));
    return data;
}

void AiVolumes::build(Scene& scene, const AiVolumeData& data, WaypointCircuit& route, float span) {
    for (std::size_t k = 0; k < data.triggers.size(); ++k) {
        const AiVolumeData::Trigger& t = data.triggers[k];
        const WaypointCircuit::RoutePoint at = route.GetRoutePoint(t.distance);
        GameObject& obj = scene.create("TriggerAI_" + std::to_string(k));
        obj.tag = "TriggerAI";
        // The height part of the route direction is dropped, so the box stays upright on a slope
        // and only turns about the vertical axis.
        obj.transform.setPositionAndRotation(at.position,
                                             Math::lookRotation(Vec3{at.direction.x, 0, at.direction.z}, Math::Up));
        auto* box = obj.add<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3{span, kTriggerHeight, t.depth};
        // Raised by half its height, 0.6, the box reaches from the route point up to 1.2 instead
        // of being half buried.
        box->center = Vec3{0, kTriggerHeight * 0.5f, 0};
        auto* volume = obj.add<TriggersAI>();
        volume->l_allowRandomValue = t.allowRandomValue;
        volume->l_targetsValues = t.targets;
        volume->successRate_BestTargetPos = t.successRate;
    }
    // The kit is made only when there is something to fit; drivers look it up by name and go
    // without sensors when it is absent.
    if (!data.sensors.empty()) scene.create(AiSensorKit::kObjectName).add<AiSensorKit>()->sensors = data.sensors;
}
