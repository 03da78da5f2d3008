/*
 * Builds a straight walled road along +z, crossed by rows of doors, and hands the parts of each
 * row to a luckylevel_manager. Control runs from build into buildCourse, which makes the road, the
 * manager, the rows and the finish arch, and then to PartyCarLevel::build, which takes route, grid
 * and finish volume from layout. A row fills its own luckylevel_manager::Row by reference:
 * colliders, slat bodies and marker places are appended door by door, so their order in the lists
 * is what ties them to a door.
 */
#include "content/party/LuckyDoors.hpp"
#include <string>
#include "content/party/PartyBlocks.hpp"
#include "content/party/PartyCarLevel.hpp"
#include "party/DoorChoice.hpp"
#include "party/luckylevel_manager.hpp"
#include "party/targets.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace {
constexpr float kHalfRoad = LuckyDoors::kRoadWidth * 0.5f;
constexpr float kRoadStart = -8;
// Thin and light, so that a fallen door is pushed aside or driven over, never a kerb.
constexpr float kPieceMass = 0.25f;
constexpr float kSlatThickness = 0.06f;
constexpr float kSlatLean = 9; ///< degrees each slat leans, so a freed door topples
constexpr float kSlatLift = 0.03f;
constexpr float kPlaceBefore = 2.2f; ///< a door's marker place, in front of it
constexpr float kDoorBounce = 0.8f; ///< a solid door throws the car back, out of the row

const Vec4 kRoadColor{0.74f, 0.76f, 0.86f, 1};
const Vec4 kWallColor{0.36f, 0.5f, 0.96f, 1};
const Vec4 kGroundColor{0.5f, 0.86f, 0.42f, 1};
const Vec4 kFrameColor{0.98f, 0.98f, 1, 1};
// Indexed directly by row number, so a further row needs a further colour. The balloons also wrap
// their index at the literal 7, which has to match the number of entries.
const Vec4 kRowColors[] = {{0.98f, 0.3f, 0.34f, 1}, {1.0f, 0.6f, 0.16f, 1}, {1.0f, 0.84f, 0.16f, 1},
                           {0.32f, 0.82f, 0.4f, 1}, {0.2f, 0.7f, 0.95f, 1},  {0.5f, 0.42f, 0.95f, 1},
                           {0.92f, 0.4f, 0.82f, 1}};

// A row of n doors has n + 1 posts, one at each end and one between neighbours; the doors share
// what is left. Three doors on the 8.4 road get (8.4 - 4 * 0.2) / 3 = 2.53 each. The count must
// not be zero, as it is the divisor.
float doorWidth(int doors) {
    return (LuckyDoors::kRoadWidth - static_cast<float>(doors + 1) * LuckyDoors::kPostWidth) / static_cast<float>(doors);
}

/// Door d of row k: the blocking collider on the door object, three leaning slats as its
/// kinematic pieces, and the marker place just in front of it.
void door(Scene& scene, Transform& rowObj, luckylevel_manager::Row& row, int k, int d, int doors) {
    const float w = doorWidth(doors);
    // Skips the first post, then d pitches of one door and one post, then half a door to reach the
    // centre. Three doors 2.53 wide have a pitch of 2.73 and stand at -2.73, 0 and 2.73.
    const float x = -kHalfRoad + LuckyDoors::kPostWidth + (w + LuckyDoors::kPostWidth) * static_cast<float>(d) + w * 0.5f;
    GameObject& obj = scene.create("Door_" + std::to_string(d), &rowObj);
    obj.transform.localPosition = {x, 0, 0};
    auto* block = obj.add<BoxCollider>();
    block->size = {w, LuckyDoors::kDoorHeight, LuckyDoors::kDoorThickness};
    block->center = {0, LuckyDoors::kDoorHeight * 0.5f, 0};
    block->bounciness = kDoorBounce;
    row.colliders.emplace_back(block);

    const float slat = w / 3;
    // The three slats share this mesh. Drawn at 0.96 of their share, they leave a thin gap that
    // shows the door is made of pieces.
    const auto mesh = MeshShapes::box({slat * 0.96f, LuckyDoors::kDoorHeight, kSlatThickness});
    const Vec4& color = kRowColors[k];
    for (int i = 0; i < 3; ++i) {
        GameObject& piece = scene.create("Piece_" + std::to_string(i), &obj.transform);
        piece.transform.localPosition = {(static_cast<float>(i) - 1) * slat, kSlatLift + LuckyDoors::kDoorHeight * 0.5f, 0};
        // The outer slats lean one way and the middle one the other, so the three do not form one
        // flat panel.
        piece.transform.localRotation = Math::euler((i % 2 ? -1.0f : 1.0f) * kSlatLean, 0, 0);
        const float shade = i == 1 ? 0.88f : 1.0f;
        piece.add<MeshRenderer>(mesh, Vec4{color.r * shade, color.g * shade, color.b * shade, 1});
        auto* shape = piece.add<BoxCollider>();
        // Narrower than the drawn slat: with a share of 0.84 the collider is 0.76 wide, which
        // leaves 0.08 between neighbours, so the slats of a door do not start out pressed against
        // each other.
        shape->size = {slat * 0.9f, LuckyDoors::kDoorHeight * 0.96f, kSlatThickness};
        shape->friction = 0.3f;
        auto* rb = piece.add<Rigidbody>();
        rb->mass = kPieceMass;
        // A kinematic body ignores gravity and impacts, so the leaning slats stay up for as long
        // as this is set.
        rb->setKinematic(true);
        // Three bodies per door in door order: in a list that starts empty, door d owns entries 3d
        // to 3d + 2. Another number of slats changes that step for whoever reads the list.
        row.r.emplace_back(rb);
    }
    GameObject& place = scene.create("DoorPlace_" + std::to_string(d), &rowObj);
    // Cars arrive from lower z, so the negative offset puts the place on their side of the door.
    place.transform.localPosition = {x, 0, -kPlaceBefore};
    row.target.emplace_back(&place);
}

/// Row k: posts between the doors, a lintel over them and the marker the manager moves.
void doorRow(Scene& scene, luckylevel_manager::Row& row, int k) {
    const int doors = LuckyDoors::doorsInRow(k);
    GameObject& obj = scene.create("DoorRow_" + std::to_string(k + 1));
    obj.transform.localPosition = {0, 0, LuckyDoors::rowZ(k)};
    for (int d = 0; d < doors; ++d) door(scene, obj.transform, row, k, d, doors);
    const float w = doorWidth(doors);
    // Runs up to and including doors, as there is one post more than doors. For three doors the
    // centres go from -4.1 to 4.1, so the outer posts end flush with the road's edges at 4.2.
    for (int p = 0; p <= doors; ++p) {
        const float x = -kHalfRoad + LuckyDoors::kPostWidth * 0.5f + (w + LuckyDoors::kPostWidth) * static_cast<float>(p);
        GameObject& post = PartyBlocks::box(scene, "Post", {x, 0.8f, 0}, {LuckyDoors::kPostWidth, 1.6f, 0.3f}, kFrameColor,
                                            true, &obj.transform);
        post.tag = "Wall";
    }
    // Wedges where the row meets the walls keep a car from wedging itself into the corner.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& wedge = PartyBlocks::box(scene, "Wedge", {side * kHalfRoad, 0.35f, -0.8f}, {1.0f, 0.7f, 1.0f},
                                             kWallColor, true, &obj.transform, 45);
        wedge.tag = "Wall";
    }
    PartyBlocks::box(scene, "Lintel", {0, 1.6f, 0}, {LuckyDoors::kRoadWidth + 0.2f, 0.24f, 0.34f}, kRowColors[k], false,
                     &obj.transform);
    row.p = &scene.create("Marker_" + std::to_string(k + 1), &obj.transform);
}

void road(Scene& scene) {
    const float length = LuckyDoors::kRoadEnd - kRoadStart;
    const float midZ = (LuckyDoors::kRoadEnd + kRoadStart) * 0.5f;
    // The ground's top lies at -0.1 and the road's at 0, so the two surfaces never coincide and
    // flicker.
    PartyBlocks::box(scene, "Ground", {0, -0.6f, midZ}, {80, 1, length + 60}, kGroundColor, false);
    PartyBlocks::box(scene, "Road", {0, -0.2f, midZ}, {LuckyDoors::kRoadWidth + 1.2f, 0.4f, length}, kRoadColor, true);
    // The walls are 0.4 thick and centred 0.2 outside the half width, which puts their inner faces
    // exactly on the road's edges.
    for (float x : {-kHalfRoad - 0.2f, kHalfRoad + 0.2f})
        PartyBlocks::box(scene, "Wall", {x, 0.35f, midZ}, {0.4f, 0.7f, length}, kWallColor, true).tag = "Wall";
    PartyBlocks::box(scene, "Wall", {0, 0.35f, kRoadStart + 0.2f}, {LuckyDoors::kRoadWidth, 0.7f, 0.4f}, kWallColor, true)
        .tag = "Wall";
    PartyBlocks::box(scene, "Wall", {0, 0.35f, LuckyDoors::kRoadEnd - 0.2f}, {LuckyDoors::kRoadWidth, 0.7f, 0.4f},
                     kWallColor, true)
        .tag = "Wall";
    // Balloons on sticks along the walls.
    for (float z = kRoadStart + 3; z < LuckyDoors::kRoadEnd; z += 6)
        for (int s = 0; s < 2; ++s) {
            const float x = s ? kHalfRoad + 0.9f : -kHalfRoad - 0.9f;
            PartyBlocks::post(scene, "Stick", {x, 0, z}, 0.03f, 1.8f, kFrameColor);
            GameObject& balloon = scene.create("Balloon");
            balloon.transform.localPosition = {x, 2.0f, z};
            // Starting 3 past the road's start makes the quotient 0.5, 1.5, 2.5 and so on, so the
            // cast never sits on a rounding edge. The right side runs three colours ahead: the
            // first pair takes entries 0 and 3.
            balloon.add<MeshRenderer>(MeshShapes::sphere(0.3f, 8, 12),
                                      kRowColors[static_cast<int>((z - kRoadStart) / 6 + static_cast<float>(s) * 3) % 7]);
        }
}

PartyCarLevel::Layout layout() {
    PartyCarLevel::Layout l;
    // Points every 3 units from 0 to 75, down the middle of the road; the closing loop starts from
    // z 76.
    for (float z = 0; z <= LuckyDoors::kRoadEnd - 2; z += 3) l.route.push_back({0, 0, z});
    // The loop closes outside the walls, past the finish, where no car drives any more.
    l.route.push_back({16, 0, LuckyDoors::kRoadEnd - 2});
    l.route.push_back({16, 0, kRoadStart - 4});
    l.route.push_back({0, 0, kRoadStart - 4});
    l.grid = PartyCarLevel::gridRows({0, 0.15f, -1}, 0, 5, 1.3f, 1.4f);
    l.finishCenter = {0, 1, LuckyDoors::finishZ()};
    l.finishSize = {LuckyDoors::kRoadWidth, 2, 1.5f};
    l.killPlaneY = -10;
    l.skyColor = {0.62f, 0.84f, 1.0f, 1};
    l.hint = "One door in each row breaks: guess!";
    return l;
}
} // namespace

int LuckyDoors::doorsInRow(int k) {
    // Within every row's piece limit, and wide enough for a car that turns late.
    constexpr int kDoors[luckylevel_manager::kRows] = {3, 3, 3, 3, 3, 3, 3};
    // The index is not checked, so k must lie from 0 to kRows - 1.
    return kDoors[k];
}

void LuckyDoors::buildCourse(Scene& scene) {
    Scene::Batch batch(scene);
    road(scene);
    GameObject& managerObj = scene.create("LuckyLevel_Manager");
    auto* manager = managerObj.add<luckylevel_manager>();
    manager->targetscript = managerObj.add<targets>();
    // Each row is passed by reference and filled in place inside the manager; a copy would leave
    // the manager's own lists empty.
    for (int k = 0; k < luckylevel_manager::kRows; ++k) doorRow(scene, manager->rows[k], k);
    managerObj.add<DoorChoice>()->level = manager;
    PartyBlocks::finishArch(scene, {0, 0, finishZ()}, kRoadWidth);
}

void LuckyDoors::build(Scene& scene) {
    Scene::Batch batch(scene);
    // The course comes first and the cars second. Calling buildCourse alone gives the same road
    // and doors without them.
    buildCourse(scene);
    PartyCarLevel::build(scene, layout());
}
