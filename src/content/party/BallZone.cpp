#include "content/party/BallZone.hpp"
#include <string>
#include <vector>
#include "content/party/PartyBlocks.hpp"
#include "content/party/PartyCarLevel.hpp"
#include "party/killball.hpp"
#include "party/topdestroy.hpp"
#include "party/topmanager.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace {
constexpr float kHalfRoad = BallZone::kRoadWidth * 0.5f;
constexpr float kStreamHalfLength = 3.5f;  ///< the open stretch of road around a stream
constexpr float kLauncherSpacing = 1.5f;   ///< between the pipes of one stream
constexpr float kBallMass = 3;
constexpr float kBallSpeed = 5;            ///< across the road, units per second
constexpr float kBallLift = 0.12f;         ///< upward share of the launch, so balls clear the pipe lip

const Vec4 kRoadColor{0.6f, 0.52f, 0.86f, 1};
const Vec4 kStripeColor{0.98f, 0.98f, 1, 1};
const Vec4 kRailColor{1.0f, 0.8f, 0.2f, 1};
const Vec4 kHousingColor{0.2f, 0.72f, 0.62f, 1};
const Vec4 kPipeColor{0.96f, 0.36f, 0.34f, 1};
const Vec4 kSeaColor{0.18f, 0.62f, 0.86f, 1};
const Vec4 kPillarColor{0.95f, 0.95f, 1, 1};

struct BallLook {
    float radius; ///< before the spawner triples it
    Vec4 color;
};
const BallLook kBalls[] = {
    {0.14f, {0.98f, 0.26f, 0.3f, 1}}, {0.16f, {1.0f, 0.82f, 0.12f, 1}}, {0.18f, {0.22f, 0.5f, 1.0f, 1}}};

/// Confetti of a burst: a ball on a car, or the puff at a launcher's mouth.
Template burstTemplate(const std::string& name, const Vec4& color, const Vec3& direction, float spread) {
    return {name, [=](Scene& s) -> GameObject& {
                GameObject& g = s.create(name);
                auto* p = g.add<ParticleSystem>();
                p->looping = false;
                p->duration = 0.6f;
                p->emissionRate = 0;
                p->bursts = {{0, 28}};
                p->lifetime = {0.35f, 0.8f};
                p->speed = {1.5f, 3.5f};
                p->size = {0.1f, 0.22f};
                p->direction = direction;
                p->spreadAngle = spread;
                p->startColor = color;
                p->endColor = {color.r, color.g, color.b, 0};
                p->endSizeScale = 0.4f;
                p->gravityModifier = 0.5f;
                p->drag = 1.5f;
                return g;
            }};
}

/// A beach ball: solid, bursting on cars, gone in the sea, and asking a car it hits for a respawn.
Template ballTemplate(const BallLook& look, const Template& burst) {
    return {"Ball", [=](Scene& s) -> GameObject& {
                GameObject& g = s.create("Ball");
                g.tag = "BallZone";
                auto* shape = g.add<SphereCollider>();
                shape->radius = look.radius;
                shape->bounciness = 0.2f;
                auto* rb = g.add<Rigidbody>();
                rb->mass = kBallMass;
                rb->angularDrag = 0.1f;
                g.add<MeshRenderer>(MeshShapes::sphere(look.radius, 10, 18), look.color);
                // A white band around the ball shows it rolling.
                GameObject& band = s.create("Band", &g.transform);
                band.add<MeshRenderer>(MeshShapes::cylinder(look.radius * 1.02f, look.radius * 0.45f, 18), kStripeColor);
                g.add<topdestroy>()->particlepos = burst;
                g.add<killball>();
                return g;
            }};
}

/// The launcher's recoil: its pipe squashes and springs back as a ball leaves.
AnimationClip recoil() {
    AnimationClip clip;
    clip.name = "Recoil";
    clip.key("", AnimationClip::Property::LocalScale,
             {{0, Vec3{1}}, {0.08f, Vec3{1.3f, 0.7f, 1.3f}}, {0.3f, Vec3{1}}});
    return clip;
}

void road(Scene& scene) {
    const float length = BallZone::kRoadEnd - BallZone::kRoadStart;
    const float midZ = (BallZone::kRoadEnd + BallZone::kRoadStart) * 0.5f;
    PartyBlocks::box(scene, "Road", {0, -0.2f, midZ}, {BallZone::kRoadWidth, 0.4f, length}, kRoadColor, true);
    for (float z = BallZone::kRoadStart + 1; z < BallZone::kRoadEnd; z += 2.5f)
        PartyBlocks::box(scene, "Stripe", {0, 0.004f, z}, {0.12f, 0.008f, 1.2f}, kStripeColor, false);
    // Pillars from the sea up to the road.
    for (float z = BallZone::kRoadStart + 4; z < BallZone::kRoadEnd; z += 8)
        for (float x : {-kHalfRoad + 0.6f, kHalfRoad - 0.6f})
            PartyBlocks::post(scene, "Pillar", {x, BallZone::kSeaY, z}, 0.35f, -0.4f - BallZone::kSeaY, kPillarColor);
    GameObject& end = PartyBlocks::box(scene, "RoadEnd", {0, 0.4f, BallZone::kRoadEnd - 0.2f},
                                       {BallZone::kRoadWidth, 0.8f, 0.4f}, kRailColor, true);
    end.tag = "Wall";
}

/// Rails along both edges, open where a stream crosses so the balls roll off into the sea.
void rails(Scene& scene) {
    std::vector<float> cuts = {BallZone::kRoadStart};
    for (int k = 0; k < BallZone::kStreams; ++k) {
        cuts.push_back(BallZone::streamZ(k) - kStreamHalfLength);
        cuts.push_back(BallZone::streamZ(k) + kStreamHalfLength);
    }
    cuts.push_back(BallZone::kRoadEnd);
    for (std::size_t i = 0; i + 1 < cuts.size(); i += 2) {
        const float from = cuts[i], to = cuts[i + 1];
        for (float x : {-kHalfRoad - 0.1f, kHalfRoad + 0.1f}) {
            GameObject& rail = PartyBlocks::box(scene, "Rail", {x, 0.15f, (from + to) * 0.5f}, {0.2f, 0.3f, to - from},
                                                kRailColor, true);
            rail.tag = "Wall";
        }
    }
}

/// Stream k: a launcher housing on one edge (left for even k) with four pipes firing balls
/// across, one a second, from a random pipe.
void stream(Scene& scene, int k, const std::vector<Template>& balls) {
    const float side = k % 2 == 0 ? -1.0f : 1.0f; // the launcher's edge
    const float z = BallZone::streamZ(k);
    GameObject& housing = PartyBlocks::box(scene, "Launcher_" + std::to_string(k + 1),
                                           {side * (kHalfRoad + 0.7f), 0.5f, z},
                                           {1.2f, 1.4f, 2 * kStreamHalfLength}, kHousingColor, true);
    housing.tag = "Wall";
    const Vec3 across{-side, 0, 0};
    const Quat aim = Math::lookRotation({0, 0, 1}, Math::normalized(across + Vec3{0, kBallLift, 0}));

    auto* spawner = scene.create("BallManager_" + std::to_string(k + 1)).add<topmanager>();
    spawner->levelint = 5;
    spawner->forcefloat = kBallMass * kBallSpeed / 0.02f; // the speed in one physics step
    spawner->BallPrefab = balls;
    spawner->particlepos = {burstTemplate("LaunchPuff", {1, 1, 1, 0.9f}, across, 35)};
    Ref<GameObject>* places[] = {&spawner->particle1, &spawner->particle2, &spawner->particle3, &spawner->particle4};
    Ref<Animation>* anims[] = {&spawner->top1anim, &spawner->top2anim, &spawner->top3anim, &spawner->top4anim};
    for (int i = 0; i < BallZone::kLaunchersPerStream; ++i) {
        const float pz = z + (static_cast<float>(i) - 1.5f) * kLauncherSpacing;
        GameObject& pipe = scene.create("Pipe", &housing.transform);
        pipe.transform.setPosition({side * (kHalfRoad + 0.1f), 0.5f, pz});
        pipe.transform.setRotation(Math::euler(0, 0, 90));
        pipe.add<MeshRenderer>(MeshShapes::cylinder(0.36f, 0.9f, 18), kPipeColor);
        auto* anim = pipe.add<Animation>();
        anim->clips.push_back(recoil());
        *anims[i] = anim;

        GameObject& mouth = scene.create("BallPoint_" + std::to_string(i));
        mouth.transform.setPosition({side * (kHalfRoad - 0.6f), 0.6f, pz});
        mouth.transform.setRotation(aim);
        spawner->BallPoints.emplace_back(&mouth);
        *places[i] = &mouth;
    }
}

void sea(Scene& scene) {
    GameObject& water = scene.create("Sea");
    water.transform.setPosition({0, BallZone::kSeaY, 20});
    water.add<MeshRenderer>(MeshShapes::plane(260, 260), kSeaColor)->castShadow = false;
    // Little islands with palms of posts and spheres, for something to look at on the way.
    const Vec3 islands[] = {{-14, 0, 6}, {16, 0, 20}, {-18, 0, 34}, {13, 0, 50}, {-10, 0, 60}};
    for (const Vec3& at : islands) {
        const Vec3 foot{at.x, BallZone::kSeaY, at.z};
        PartyBlocks::post(scene, "Island", foot - Vec3{0, 0.3f, 0}, 3.0f, 0.7f, {0.98f, 0.88f, 0.6f, 1});
        PartyBlocks::post(scene, "Palm", foot, 0.16f, 2.6f, {0.6f, 0.4f, 0.24f, 1});
        GameObject& crown = scene.create("Crown");
        crown.transform.setPosition(foot + Vec3{0, 2.7f, 0});
        crown.add<MeshRenderer>(MeshShapes::sphere(0.9f, 8, 12), Vec4{0.24f, 0.74f, 0.3f, 1});
    }
}

PartyCarLevel::Layout layout() {
    PartyCarLevel::Layout l;
    for (float z = 0; z <= BallZone::kRoadEnd - 2; z += 3) l.route.push_back({0, 0, z});
    // The loop closes out over the sea, past the finish, where no car drives any more.
    l.route.push_back({14, 0, BallZone::kRoadEnd - 2});
    l.route.push_back({14, 0, BallZone::kRoadStart - 4});
    l.route.push_back({0, 0, BallZone::kRoadStart - 4});
    l.grid = PartyCarLevel::gridRows({0, 0.15f, -1}, 0, 4, 1.3f, 1.3f);
    // Spread over the road, so the cars meet the balls side by side instead of in a queue.
    l.lanes = {-1.95f, -0.65f, 0.65f, 1.95f, -1.3f, 0, 1.3f, -2.2f, -0.4f, 2.2f};
    l.finishCenter = {0, 1, BallZone::kFinishZ};
    l.finishSize = {BallZone::kRoadWidth, 2, 1.5f};
    l.killPlaneY = BallZone::kSeaY - 1;
    l.skyColor = {0.5f, 0.8f, 1.0f, 1};
    l.hint = "Dodge the balls: a hit sends you back!";
    return l;
}
} // namespace

void BallZone::buildCourse(Scene& scene) {
    Scene::Batch batch(scene);
    const Template ballBurst = burstTemplate("BallBurst", {1, 0.9f, 0.3f, 1}, Math::Up, 90);
    std::vector<Template> balls;
    for (const BallLook& look : kBalls) balls.push_back(ballTemplate(look, ballBurst));
    road(scene);
    rails(scene);
    for (int k = 0; k < kStreams; ++k) stream(scene, k, balls);
    sea(scene);
    PartyBlocks::finishArch(scene, {0, 0, kFinishZ}, kRoadWidth);
}

void BallZone::build(Scene& scene) {
    Scene::Batch batch(scene);
    buildCourse(scene);
    PartyCarLevel::build(scene, layout());
}
