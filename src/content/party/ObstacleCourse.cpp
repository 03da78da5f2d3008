/*
 * Assembles a running course along +z from stretches laid end to end: start pad, sweepers, falling
 * tiles, swinging hammers, a spinner, rising walls, a slide and the finish. The build method sets
 * sky and light, then calls one helper per stretch. The helpers pass no positions to each other;
 * each holds its own z range as literals, so moving one stretch means moving its neighbours and
 * the checkpoints too. Motion and reactions come from the components attached to the blocks. The
 * finish volume is the one object handed on, to the hud call at the end.
 */
#include "content/party/ObstacleCourse.hpp"
#include "content/party/ObstacleCourseParts.hpp"
#include "content/party/PartyStyle.hpp"
#include "platform/audio/AudioSource.hpp"
#include "party/course/Bounce.hpp"
#include "party/course/FallPlat.hpp"
#include "party/course/KillZone.hpp"
#include "party/course/MovableObs.hpp"
#include "party/course/Pendulum.hpp"
#include "party/course/Rotator2.hpp"
#include "party/course/SavePos.hpp"
#include "party/course/WallMovable.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

using namespace ObstacleCourseParts;

namespace {
// The course runs along +z, 12 wide, its floor top at y 0 until the slide drops it.
constexpr float kWidth = 12;
// Used by both the slide and the finish, so the foot of the chute and the last floor stay at the
// same height.
constexpr float kSlideDrop = 5;
const Vec4 kFloorA{0.55f, 0.78f, 1.0f, 1};
const Vec4 kFloorB{0.98f, 0.62f, 0.86f, 1};
const Vec4 kRail{0.36f, 0.3f, 0.85f, 1};
const Vec4 kHazard{0.98f, 0.28f, 0.25f, 1};
const Vec4 kMover{1.0f, 0.55f, 0.1f, 1};
const Vec4 kTile{1.0f, 0.86f, 0.2f, 1};
const Vec4 kSteel{0.55f, 0.58f, 0.66f, 1};
const Vec4 kSlide{0.2f, 0.85f, 0.6f, 1};
const Vec4 kFlag{0.7f, 0.7f, 0.74f, 1};
const Vec4 kGold{1.0f, 0.8f, 0.15f, 1};

/// Low rails along both edges of a stretch (tagged "Wall": the camera keeps in front of them).
void rails(Scene& scene, float zFrom, float zTo, float top = 0, float width = kWidth) {
    // Each rail is 0.6 thick and centred 0.3 outside the edge, so its inner face is flush with the
    // floor's side and takes nothing from the running width.
    const float len = zTo - zFrom, mid = (zFrom + zTo) / 2;
    for (float side : {-1.0f, 1.0f})
        block(scene, nullptr, "Rail", {side * (width / 2 + 0.3f), top + 0.6f, mid}, {0.6f, 1.2f, len}, kRail, "Wall");
}

/// A checkpoint across the course at `z`: a trigger and a flag that turns green once reached.
void checkpoint(Scene& scene, int n, float z, float top = 0) {
    const std::string name = "Checkpoint " + std::to_string(n);
    GameObject& gate = scene.create(name);
    gate.transform.localPosition = {0, top + 2, z};
    auto* trigger = gate.add<BoxCollider>();
    trigger->isTrigger = true;
    // Centred 2 above the floor and 4 high, the trigger reaches from the floor to 4 above it over
    // the full width, so a runner cannot pass beside it.
    trigger->size = {kWidth, 4, 1};
    GameObject& spawn = scene.create(name + " Spawn", &gate.transform);
    // Relative to the gate, this is 0.95 above the floor, the height at which the runner starts
    // the course, and 1.5 past the gate. There must be floor at that spot: checkpoint 1 at 53.5
    // gives z 55, and its floor ends at 57.
    spawn.transform.localPosition = {0, -1.05f, 1.5f};
    auto* save = gate.add<SavePos>();
    save->checkPoint = spawn;
    save->sound = soundOn(gate);
    // Its top is 0.03 above the floor, which keeps the stripe visible instead of sharing a plane
    // with it.
    block(scene, nullptr, name + " Line", {0, top + 0.01f, z}, {kWidth, 0.04f, 0.6f}, {1, 1, 1, 1});
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kWidth / 2 + 0.3f);
        block(scene, nullptr, name + " Pole", {x, top + 2.6f, z}, {0.2f, 4, 0.2f}, {1, 1, 1, 1});
        GameObject& flag = block(scene, nullptr, name + " Flag", {x - side * 0.6f, top + 4.1f, z}, {1.1f, 0.7f, 0.08f}, kFlag);
        if (side > 0) save->flag = flag.get<MeshRenderer>();
    }
}

void startPad(Scene& scene) {
    floor(scene, "Start Pad", 0, kWidth, -10, 22, kFloorA);
    rails(scene, -10, 22);
    // The wall is 1.2 wider than the floor to cover the ends of both 0.6 rails, and its inner face
    // is at z -10, where the floor begins.
    block(scene, nullptr, "Start Back Wall", {0, 1.5f, -10.3f}, {kWidth + 1.2f, 3, 0.6f}, kRail, "Wall");
    block(scene, nullptr, "Start Line", {0, 0.01f, 2}, {kWidth, 0.04f, 0.8f}, {1, 1, 1, 1});
    // Start arch.
    for (float side : {-1.0f, 1.0f})
        block(scene, nullptr, "Start Pillar", {side * (kWidth / 2 + 0.3f), 3, 2}, {0.8f, 6, 0.8f}, kMover);
    block(scene, nullptr, "Start Banner", {0, 6.3f, 2}, {kWidth + 1.4f, 1, 0.8f}, kMover);
}

/// Sweepers: blocks sliding across the way, staggered, that knock the runner back.
void sweepers(Scene& scene) {
    floor(scene, "Sweeper Floor", 0, kWidth, 22, 57, kFloorB);
    rails(scene, 22, 57);
    const float zs[] = {28, 35, 42, 49};
    for (int i = 0; i < 4; ++i) {
        GameObject& mover = block(scene, nullptr, "Sweeper " + std::to_string(i), {-kWidth / 2 + 1.5f, 1, zs[i]},
                                  {3, 2, 1.2f}, kMover);
        auto* move = mover.add<MovableObs>();
        // The block is 3 wide and starts at x -4.5, so 9 units of travel end at 4.5: it touches
        // one edge of the floor at each end and never leaves it.
        move->distance = kWidth - 3;
        move->speed = 5 + i;
        // Neighbours get opposite settings: sweepers 0 and 2 have offset 0 and forward set, 1 and
        // 3 have offset 9 and forward cleared. With speeds from 5 to 8 as well, they do not move
        // in step.
        move->offset = (i % 2) ? kWidth - 3 : 0;
        move->isForward = (i % 2) == 0;
        mover.add<Bounce>()->force = 12;
    }
}

/// Yellow tiles over a gap that drop half a second after they are touched.
void fallingTiles(Scene& scene) {
    constexpr float zFrom = 57, tile = 2.6f, gap = 0.4f;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 4; ++col) {
            // Centres the four columns on x 0: with a pitch of 3 they lie at -4.5, -1.5, 1.5 and
            // 4.5.
            const float x = (col - 1.5f) * (tile + gap);
            // The first row's near edge touches the sweeper floor at 57. The eighth row is centred
            // at 79.3 and ends at 80.6, which leaves a 0.9 jump to the landing at 81.5; more rows
            // would run into it.
            const float z = zFrom + tile / 2 + row * (tile + gap);
            GameObject& t = block(scene, nullptr, "Tile", {x, -0.25f, z}, {tile, 0.5f, tile}, kTile);
            t.add<FallPlat>()->fallTime = 0.6f;
        }
}

/// A narrow bridge under swinging hammers.
void pendulums(Scene& scene) {
    floor(scene, "Landing 1", 0, kWidth, 81.5f, 92, kFloorA);
    rails(scene, 81.5f, 92);
    floor(scene, "Bridge", 0, 4.5f, 92, 124, kFloorB);
    floor(scene, "Landing 2", 0, kWidth, 124, 132, kFloorA);
    const float zs[] = {98, 106, 114, 121};
    for (int i = 0; i < 4; ++i) {
        block(scene, nullptr, "Gantry", {0, 8.3f, zs[i]}, {9, 0.6f, 0.6f}, kSteel);
        GameObject& pivot = scene.create("Pendulum " + std::to_string(i));
        // The pivot sits at the top of the arm, and arm and hammer are its children, so turning
        // the pivot swings both about this point.
        pivot.transform.localPosition = {0, 8, zs[i]};
        auto* swing = pivot.add<Pendulum>();
        swing->limit = 60;
        swing->randomStart = true;
        swing->speed = 3;
        block(scene, &pivot.transform, "Arm", {0, -3.6f, 0}, {0.25f, 7.2f, 0.25f}, kSteel);
        // Hanging straight down, the hammer's underside is 7.8 below the pivot at height 8, so it
        // clears the bridge by 0.2. A longer arm or a taller head would cut into the floor.
        GameObject& hammer = block(scene, &pivot.transform, "Hammer", {0, -7.1f, 0}, {2.6f, 1.4f, 1.4f}, kHazard);
        hammer.add<Bounce>()->force = 15;
    }
}

/// A round stage with a bar sweeping round it.
void spinner(Scene& scene) {
    constexpr float z = 142, radius = 8;
    GameObject& stage = scene.create("Spinner Stage");
    stage.transform.localPosition = {0, -0.5f, z};
    auto mesh = MeshShapes::cylinder(radius, 1, 40);
    stage.add<MeshRenderer>(mesh, kFloorB);
    // The collider uses the drawn cylinder's own triangles, so the footing ends at the round rim;
    // a box would leave invisible ground at the corners.
    auto* disc = stage.add<MeshCollider>();
    disc->vertices = mesh->vertices;
    disc->indices = mesh->indices;
    // Runs 1 unit under the rim of the stage. The disc curves away from the 4.5 wide path, and
    // without the overlap there would be gaps at the path's corners.
    floor(scene, "Spinner Way In", 0, 4.5f, 132, z - radius + 1, kFloorA);
    block(scene, nullptr, "Spinner Hub", {0, 0.9f, z}, {1.2f, 1.8f, 1.2f}, kSteel);
    GameObject& rotor = scene.create("Spinner");
    rotor.transform.localPosition = {0, 0.7f, z};
    // Points the rotor's local z axis straight up, so a turn about that axis sweeps the bar level
    // over the stage.
    rotor.transform.localRotation = Math::lookRotation(Math::Up, Math::Forward);
    rotor.add<Rotator2>()->speed = 0.9f;
    GameObject& bar = scene.create("Spinner Bar", &rotor.transform);
    // The bar is 15.4 long on a stage 16 across, ending 0.3 short of the rim on both sides. Its
    // underside is 0.35 above the floor and its top at 1.05. Mesh and collider repeat the same
    // size and must be changed together.
    bar.add<MeshRenderer>(MeshShapes::box({radius * 2 - 0.6f, 0.7f, 0.7f}), kHazard);
    bar.add<BoxCollider>()->size = {radius * 2 - 0.6f, 0.7f, 0.7f};
    bar.add<Bounce>()->force = 12;
    floor(scene, "Spinner Way Out", 0, kWidth, z + radius - 1, 156, kFloorA);
}

/// Rows of walls that rise out of the floor and sink back; the runner slips through a low one.
void risingWalls(Scene& scene) {
    floor(scene, "Wall Floor", 0, kWidth, 156, 188, kFloorB);
    rails(scene, 156, 188);
    constexpr float height = 3, wide = 3.8f;
    const float zs[] = {163, 171, 179};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // A chequered start: the middle wall is up in rows 0 and 2, the outer two in row 1, so
            // every row begins with at least one way through.
            const bool startsUp = (row + col) % 2 == 1;
            GameObject& wall = scene.create("Rising Wall");
            // A sunken wall has its top 0.05 below the floor, hidden and clear of the surface. A
            // raised one is a full height further up, its top at 2.95.
            const float low = -height / 2 - 0.05f;
            wall.transform.localPosition = {(col - 1) * (wide + 0.2f), startsUp ? low + height : low, zs[row]};
            wall.transform.localScale = {wide, height, 0.8f};
            wall.add<MeshRenderer>(MeshShapes::box(Vec3{1}), col == 1 ? kMover : kHazard);
            wall.add<BoxCollider>();
            wall.tag = "Wall";
            auto* move = wall.add<WallMovable>();
            move->isDown = !startsUp;
            // Only the two outer columns are random; the middle one is not, and its walls also
            // have their own colour.
            move->isRandom = col != 1;
            move->speed = 2 + 0.4f * row;
        }
}

/// A slippery chute (tagged "Slide") down to the finish level.
void slide(Scene& scene) {
    constexpr float zFrom = 188, zTo = 212;
    const Vec3 top{0, 0, zFrom}, bottom{0, -kSlideDrop, zTo};
    const Vec3 along = bottom - top;
    GameObject& chute = scene.create("Slide");
    chute.tag = "Slide";
    chute.transform.localRotation = Math::lookRotation(Math::normalized(along));
    const Vec3 normal = chute.transform.localRotation * Math::Up;
    // The line from top to bottom is meant to be the sliding surface, so the centre is pushed half
    // the 0.5 thickness down along the chute's normal. Without this the chute would stand proud of
    // the wall floor at 188 and of the finish floor at 212.
    chute.transform.localPosition = (top + bottom) * 0.5f - normal * 0.25f;
    // The length is measured along the slope: 24 forward and 5 down give about 24.5, so the chute
    // spans the whole gap.
    const Vec3 size{kWidth, 0.5f, Math::magnitude(along)};
    chute.add<MeshRenderer>(MeshShapes::box(size), kSlide);
    bands(scene, chute.transform, size.y / 2, kWidth, size.z, {0.1f, 0.55f, 0.9f, 1});
    auto* col = chute.add<BoxCollider>();
    col->size = size;
    // With no friction on the chute, nor on its rails below, contact with them does not slow the
    // slide.
    col->friction = 0;
    for (float side : {-1.0f, 1.0f}) {
        GameObject& rail = block(scene, &chute.transform, "Slide Rail", {side * (kWidth / 2 + 0.3f), 0.85f, 0},
                                 {0.6f, 1.2f, size.z}, kRail, "Wall");
        rail.get<BoxCollider>()->friction = 0;
    }
}

/// The finish: a landing under a tall arch with a gold ball on top, seen from the start.
GameObject& finish(Scene& scene) {
    constexpr float top = -kSlideDrop, z = 226;
    floor(scene, "Finish Floor", top, kWidth + 4, 212, 240, kFloorA);
    rails(scene, 212, 240, top, kWidth + 4);
    block(scene, nullptr, "Finish Back Wall", {0, top + 1.5f, 240.3f}, {kWidth + 5.2f, 3, 0.6f}, kRail, "Wall");
    for (float side : {-1.0f, 1.0f})
        block(scene, nullptr, "Finish Pillar", {side * (kWidth / 2 + 1.5f), top + 6, z}, {1.2f, 12, 1.2f}, kGold);
    for (int i = 0; i < 16; ++i) {
        const Vec4 square = (i % 2) ? Vec4{0.08f, 0.08f, 0.1f, 1} : Vec4{1, 1, 1, 1};
        // Sixteen squares share the 15 units between the pillar centres. The half step centres
        // each one in its share, so they run from -7.03 to 7.03 without gaps.
        const float x = -kWidth / 2 - 1.5f + (kWidth + 3) * (i + 0.5f) / 16;
        block(scene, nullptr, "Finish Banner", {x, top + 11.2f, z}, {(kWidth + 3) / 16, 1.6f, 0.6f}, square);
    }
    GameObject& ball = scene.create("Finish Ball");
    ball.transform.localPosition = {0, top + 14, z};
    ball.add<MeshRenderer>(MeshShapes::sphere(1.6f, 16, 28), kGold);
    block(scene, nullptr, "Finish Line", {0, top + 0.01f, z}, {kWidth + 4, 0.04f, 1.2f}, {1, 1, 1, 1});
    GameObject& volume = scene.create("Finish");
    // The trigger covers z 225.75 to 227.25 and starts a little behind the near edge of the
    // painted line at 225.4. It is as wide as the floor, so the line cannot be passed at the side.
    volume.transform.localPosition = {0, top + 2, z + 0.5f};
    auto* trigger = volume.add<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {kWidth + 4, 4, 1.5f};
    return volume;
}

/// Soft white clouds around the course (no colliders).
void scenery(Scene& scene) {
    const Vec4 cloud{1, 1, 1, 1};
    const Vec3 spots[] = {{-40, 10, 40}, {45, 6, 90}, {-55, -4, 150}, {50, 14, 200}, {-35, 18, 250}, {30, -8, 20}};
    int i = 0;
    for (const Vec3& p : spots) {
        GameObject& c = scene.create("Cloud " + std::to_string(i++));
        c.transform.localPosition = p;
        c.transform.localScale = {3, 1.2f, 2};
        // Without this the clouds would throw large shadows over the course.
        c.add<MeshRenderer>(MeshShapes::sphere(4, 10, 18), cloud)->castShadow = false;
    }
}

void killZone(Scene& scene) {
    GameObject& zone = scene.create("KillZone");
    // The top of the zone is at -12, 7 below the finish floor, the lowest on the course. Centred
    // at z 115, it reaches from -185 to 415, far past both ends of the course at -10 and 240, so
    // falls to the side or beyond an end land in it too.
    zone.transform.localPosition = {0, -17, 115};
    auto* trigger = zone.add<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {400, 10, 600};
    zone.add<KillZone>();
}
} // namespace

void ObstacleCourse::build(Scene& scene) {
    RenderSettings::current().skyColor = PartyStyle::Sky;
    GameObject& sun = scene.create("Sun");
    sun.transform.setEulerAngles({52, -35, 0});
    sun.add<Light>()->ambient = {0.5f, 0.5f, 0.56f};

    startPad(scene);
    sweepers(scene);
    // On the sweeper floor behind the last sweeper at 49, so its spawn point is out of that
    // block's path.
    checkpoint(scene, 1, 53.5f);
    fallingTiles(scene);
    checkpoint(scene, 2, 84);
    pendulums(scene);
    checkpoint(scene, 3, 130);
    spinner(scene);
    risingWalls(scene);
    checkpoint(scene, 4, 158);
    slide(scene);
    GameObject& goal = finish(scene);
    scenery(scene);
    killZone(scene);
    runner(scene, {0, 0.95f, 0});
    // Comes after finish, since it needs the volume made there.
    hud(scene, goal);
}
