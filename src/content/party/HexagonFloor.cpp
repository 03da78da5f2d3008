#include "content/party/HexagonFloor.hpp"
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "content/party/PartyCarLevel.hpp"
#include "party/HoleMarkers.hpp"
#include "party/LandingSpeed.hpp"
#include "party/destroyscript.hpp"
#include "party/katindiscript.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace {
constexpr float kTileHeight = 0.18f;
/// From the outermost tile centres to the edge wall.
constexpr float kEdgeGap = 0.65f;
/// Across the flats; tile rows are 1.5 radii apart, every other row shifted half a tile.
const float kTileWidth = std::sqrt(3.0f) * HexagonFloor::kTileRadius;
constexpr float kRowStep = 1.5f * HexagonFloor::kTileRadius;
/// Share of an upper floor's tiles that go by themselves after 4 s.
constexpr float kStandingShare[HexagonFloor::kFloors] = {0.06f, 0.03f, 0};

const Vec4 kStartColor{0.97f, 0.97f, 1.0f, 1};
const Vec4 kFloorColors[HexagonFloor::kFloors] = {
    {1.0f, 0.74f, 0.16f, 1}, {0.18f, 0.78f, 0.86f, 1}, {0.94f, 0.36f, 0.66f, 1}};

/// The bots' loop: a three-leaf clover well inside the floor, driven anticlockwise seen from above.
Vec3 clover(float angle, float y) {
    const float r = 3.6f + 0.6f * std::cos(3 * angle);
    return {r * std::sin(angle), y, r * std::cos(angle)};
}

/// Sinks, tilts and shrinks the tile mesh over the 0.6 s before it goes.
AnimationClip crumble() {
    AnimationClip clip;
    clip.name = "Crumble";
    clip.key("Mesh", AnimationClip::Property::LocalPosition, {{0, Vec3{0}}, {0.6f, Vec3{0, -0.14f, 0}}});
    clip.key("Mesh", AnimationClip::Property::LocalEulerAngles,
             {{0, Vec3{0}}, {0.15f, Vec3{5, 0, -4}}, {0.3f, Vec3{-4, 0, 5}}, {0.6f, Vec3{3, 0, -3}}});
    clip.key("Mesh", AnimationClip::Property::LocalScale, {{0, Vec3{1}}, {0.6f, Vec3{0.8f, 0.6f, 0.8f}}});
    return clip;
}

/// One tile: the "hexagone" volume on top, the mesh and the solid brick under it.
void tile(Scene& scene, Transform& floor, const Vec3& at, const Vec4& color, bool standing,
          const std::shared_ptr<Mesh>& mesh) {
    GameObject& root = scene.create("Hex", &floor);
    root.tag = "hexagone";
    root.transform.localPosition = at;
    // The middle of the tile only: a car triggers the tiles it stands on, not every tile it
    // grazes, so a car that slows for a moment keeps some floor under its wheels.
    auto* volume = root.add<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {kTileWidth * 0.5f, 0.3f, kRowStep * 0.5f};
    volume->center = {0, kTileHeight * 0.5f + 0.15f, 0};

    GameObject& look = scene.create("Mesh", &root.transform);
    auto* renderer = look.add<MeshRenderer>(mesh, color);
    // Bricks of the row pattern cover the floor without gaps or overlap.
    GameObject& solid = scene.create("Solid", &root.transform);
    auto* brick = solid.add<BoxCollider>();
    brick->size = {kTileWidth, kTileHeight, kRowStep};

    GameObject& hole = scene.create("HoleMarker", &root.transform);
    hole.layer = HoleMarkers::kLayer;
    auto* marker = hole.add<BoxCollider>();
    marker->size = {kTileWidth * 0.8f, 0.5f, kRowStep * 0.8f};
    marker->center = {0, kTileHeight * 0.5f + 0.25f, 0};
    hole.setActive(false);

    auto* anim = root.add<Animation>();
    anim->clips.push_back(crumble());
    auto* script = root.add<destroyscript>();
    script->stand_hexagone = standing;
    script->thismesh = renderer;
    script->thiscollider = brick;
    script->thisanim = anim;
    script->obstacle = &hole;
}

/// Tiles a car crosses while it gets up to speed hold it: a slow car stays longer on a tile
/// than the 0.6 s the tile lasts. These start tiles cannot crumble under it and go by
/// themselves 4 s after the start, when the cars have long driven off.
constexpr float kStartTileBeside = 0.45f, kStartTileBehind = 0.4f, kStartTileAhead = 0.7f;

bool onStartStretch(const Vec3& at, const PartyCarLevel::Slot& s) {
    const float yaw = s.yaw * Math::PI / 180;
    const Vec3 forward{std::sin(yaw), 0, std::cos(yaw)}, right{forward.z, 0, -forward.x};
    const Vec3 d{at.x - s.position.x, 0, at.z - s.position.z};
    const float along = Math::dot(d, forward), side = Math::dot(d, right);
    return along > -kStartTileBehind && along < kStartTileAhead && std::fabs(side) < kStartTileBeside;
}

/// The start tiles under the waiting cars: white, and `stand_hexagone`.
void markStartTiles(GameObject& top, const std::vector<PartyCarLevel::Slot>& grid) {
    for (Transform* child : top.transform.children()) {
        auto* script = child->gameObject().get<destroyscript>();
        if (!script) continue;
        const Vec3 at = child->position();
        for (const PartyCarLevel::Slot& s : grid)
            if (onStartStretch(at, s)) {
                script->stand_hexagone = true;
                if (MeshRenderer* look = script->thismesh.get()) look->material.color = kStartColor;
            }
    }
}

void edge(Scene& scene, Transform& floor, const Vec4& color);

/// A floor of tiles; returns it so the volume below can take it away.
GameObject& floor(Scene& scene, int k, const std::shared_ptr<Mesh>& mesh) {
    GameObject& group = scene.create("Floor_" + std::to_string(k + 1));
    group.transform.setPosition({0, HexagonFloor::floorY(k), 0});
    const int rows = static_cast<int>(HexagonFloor::kFloorRadius / kRowStep);
    for (int row = -rows; row <= rows; ++row) {
        const float z = static_cast<float>(row) * kRowStep;
        const float shift = (row & 1) ? kTileWidth * 0.5f : 0;
        const int columns = static_cast<int>(HexagonFloor::kFloorRadius / kTileWidth) + 1;
        for (int c = -columns; c <= columns; ++c) {
            const Vec3 at{static_cast<float>(c) * kTileWidth + shift, 0, z};
            if (std::hypot(at.x, at.z) > HexagonFloor::kFloorRadius) continue;
            const float shade = Random::range(0.9f, 1.06f);
            const Vec4& base = kFloorColors[k];
            const Vec4 color{std::min(1.0f, base.r * shade), std::min(1.0f, base.g * shade), std::min(1.0f, base.b * shade), 1};
            tile(scene, group.transform, at, color, Random::value() < kStandingShare[k], mesh);
        }
    }
    edge(scene, group.transform, kFloorColors[k]);
    return group;
}

/// Adds `part`, placed by `place` and tinted `color`, to `into`: the fixed pieces round a
/// floor draw as one mesh instead of one each.
void merge(Mesh& into, const Mesh& part, const Mat4& place, const Vec4& color) {
    const auto base = static_cast<unsigned>(into.vertices.size());
    for (std::size_t v = 0; v < part.vertices.size(); ++v)
        into.vertex(Vec3(place * Vec4(part.vertices[v], 1)), part.uvs.empty() ? Vec2{0} : part.uvs[v], color);
    for (unsigned i : part.indices) into.indices.push_back(base + i);
}

/// A low rail round a floor: cars fall through its holes, not off its side. Its pieces stand
/// on an edge, a ridge on top, so a car that drops onto it slides off rather than resting
/// there on its belly with no wheel on the ground.
void edge(Scene& scene, Transform& floor, const Vec4& color) {
    constexpr int kPieces = 48;
    constexpr float kRadius = HexagonFloor::kFloorRadius + kEdgeGap, kSide = 0.2f;
    const float length = 2 * Math::PI * kRadius / kPieces + 0.06f;
    const float centreY = kSide * std::sqrt(0.5f) - kTileHeight * 0.5f + 0.05f;
    const auto piece = MeshShapes::box({kSide, kSide, length});
    auto look = std::make_shared<Mesh>();
    for (int p = 0; p < kPieces; ++p) {
        const float a = 2 * Math::PI * static_cast<float>(p) / kPieces;
        const Vec3 at{kRadius * std::sin(a), centreY, kRadius * std::cos(a)};
        const Quat turn = Math::euler(Vec3{0, a * 180 / Math::PI + 90, 45});
        merge(*look, *piece, Math::translation(at) * glm::mat4_cast(turn), Vec4{1});
        GameObject& solid = scene.create("Edge", &floor);
        solid.tag = "Wall";
        solid.transform.localPosition = at;
        solid.transform.localRotation = turn;
        solid.add<BoxCollider>()->size = {kSide, kSide, length};
    }
    look->changed();
    scene.create("EdgeLook", &floor).add<MeshRenderer>(look, Vec4{color.r * 0.75f, color.g * 0.75f, color.b * 0.75f, 1});
}

/// Posts around a floor's edge; the player falling below no longer needs them in view.
GameObject& rim(Scene& scene, int k) {
    GameObject& group = scene.create("Rim_" + std::to_string(k + 1));
    group.transform.setPosition({0, HexagonFloor::floorY(k) - 0.3f, 0});
    const auto post = MeshShapes::cylinder(0.12f, 0.9f, 10);
    const auto cap = MeshShapes::sphere(0.16f, 6, 10);
    auto look = std::make_shared<Mesh>();
    constexpr int kPosts = 24;
    constexpr float kRadius = HexagonFloor::kFloorRadius + kEdgeGap + 0.3f;
    for (int p = 0; p < kPosts; ++p) {
        const float a = 2 * Math::PI * static_cast<float>(p) / kPosts;
        const Vec3 at{kRadius * std::sin(a), 0, kRadius * std::cos(a)};
        merge(*look, *post, Math::translation(at), Vec4{0.96f, 0.96f, 1, 1});
        merge(*look, *cap, Math::translation(at + Vec3{0, 0.5f, 0}), kFloorColors[k]);
    }
    look->changed();
    group.add<MeshRenderer>(look, Vec4{1});
    return group;
}

/// The volume under floor k that counts the cars falling through it.
void fallCounter(Scene& scene, int k, GameObject& floorAbove, GameObject& rimAbove) {
    GameObject& obj = scene.create("Katindi_" + std::to_string(k + 1));
    obj.tag = "katindi";
    obj.transform.setPosition({0, HexagonFloor::floorY(k) - 1.4f, 0});
    auto* box = obj.add<BoxCollider>();
    box->isTrigger = true;
    box->size = {2 * HexagonFloor::kFloorRadius + 4, 0.4f, 2 * HexagonFloor::kFloorRadius + 4};
    auto* counter = obj.add<katindiscript>();
    counter->levelyoket = &floorAbove;
    counter->floordus = &rimAbove;
    auto* sound = obj.add<AudioSource>();
    sound->clip = AudioClip::named("wrong");
    sound->playOnAwake = false;
    counter->fallsound = sound;
}

void pool(Scene& scene) {
    GameObject& obj = scene.create("Pool");
    obj.transform.setPosition({0, HexagonFloor::kPoolY - 0.25f, 0});
    obj.add<MeshRenderer>(MeshShapes::cylinder(HexagonFloor::kFloorRadius + 6, 0.5f, 48), Vec4{0.36f, 0.2f, 0.7f, 1});
    obj.add<BoxCollider>()->size = {40, 0.5f, 40};
    GameObject& island = scene.create("Pillar");
    island.transform.setPosition({0, (HexagonFloor::kPoolY + HexagonFloor::floorY(HexagonFloor::kFloors - 1)) * 0.5f - 0.2f, 0});
    island.add<MeshRenderer>(MeshShapes::cylinder(0.5f, HexagonFloor::floorY(HexagonFloor::kFloors - 1) - HexagonFloor::kPoolY - 0.5f, 16),
                             Vec4{0.9f, 0.9f, 0.96f, 1});
}

PartyCarLevel::Layout layout() {
    PartyCarLevel::Layout l;
    const float y = HexagonFloor::floorY(0) + kTileHeight * 0.5f;
    constexpr int kPoints = 18;
    for (int p = 0; p < kPoints; ++p) l.route.push_back(clover(2 * Math::PI * static_cast<float>(p) / kPoints, y));
    // Spread around the loop on lanes a tile apart, so no car eats its neighbours' tiles;
    // two bots share a lane half a lap apart, player 1 has lane 0 to itself.
    l.lanes = {0, 0.9f, -0.9f, 1.8f, -1.8f, 0.9f, -0.9f, 1.8f, -1.8f, -2.6f};
    l.finishCenter = {0, HexagonFloor::kPoolY + 0.7f, 0};
    l.finishSize = {40, 1.4f, 40};
    l.killPlaneY = HexagonFloor::kPoolY - 8;
    l.cameraDistance = 4.2f;
    l.cameraHeight = 2.2f;
    l.cameraFieldOfView = 45;
    l.skyColor = {0.45f, 0.72f, 1.0f, 1};
    l.hint = "Stay up longest: the pool below is the finish!";
    l.countdown = false;
    return l;
}
} // namespace

void HexagonFloor::build(Scene& scene) {
    Scene::Batch batch(scene);
    const auto mesh = MeshShapes::hexagonPrism(kTileRadius * 0.94f, kTileHeight);
    std::vector<GameObject*> floors, rims;
    for (int k = 0; k < kFloors; ++k) {
        floors.push_back(&floor(scene, k, mesh));
        rims.push_back(&rim(scene, k));
    }
    for (int k = 0; k < kFloors; ++k) fallCounter(scene, k, *floors[k], *rims[k]);
    pool(scene);
    markStartTiles(*floors[0], PartyCarLevel::build(scene, layout()).grid);
    scene.create("HoleMarkers").add<HoleMarkers>();
    scene.create("LandingSpeed").add<LandingSpeed>();
}
