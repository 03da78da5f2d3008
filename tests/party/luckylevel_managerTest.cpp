/*
 * Builds rows of doors and lets the level manager draw one door per row to break. The level helper
 * lays out colliders, pieces and marker places in matching order, and the tests then step the
 * physics past the 0.1 s delay before the draw. After it, the drawn door has no active collider
 * and its pieces are free to fall, while the other doors stay solid. The drawn index is also
 * passed to the targets script, and the row's marker moves to that door's place.
 */
#include <set>
#include "BallFixture.hpp"
#include "party/luckylevel_manager.hpp"
#include "party/targets.hpp"
#include "platform/core/Random.hpp"
#include "support/ExpectVec.hpp"

namespace {
/// Door rows on a physics clock: row k lies at z = 3k, door d at x = 2d; each door is a
/// static blocking box with three kinematic pieces stacked in it and a marker place.
class luckylevel_managerTest : public BallFixture {
protected:
    // Fills the rows from the first on and leaves the rest empty. Pieces are appended three per
    // door from the bottom up, so door d owns r[3d] to r[3d + 2]; door 2 has pieces 6, 7 and 8.
    // The checks below rely on this order.
    luckylevel_manager& level(const std::vector<int>& doorsPerRow) {
        GameObject& g = scene().create("LuckyLevel");
        auto* m = g.add<luckylevel_manager>();
        m->targetscript = g.add<targets>();
        for (int k = 0; k < static_cast<int>(doorsPerRow.size()); ++k) {
            luckylevel_manager::Row& row = m->rows[k];
            GameObject& marker = scene().create("Marker" + std::to_string(k));
            row.p = &marker;
            for (int d = 0; d < doorsPerRow[k]; ++d) {
                const Vec3 at{2.0f * d, 0, 3.0f * k};
                GameObject& door = block("Door", at + Vec3{0, 0.75f, 0}, {1.8f, 1.5f, 0.2f});
                row.colliders.push_back(door.get<Collider>());
                GameObject& place = scene().create("Place");
                place.transform.localPosition = at + Vec3{0, 0, -1};
                row.target.push_back(&place);
                for (int i = 0; i < 3; ++i) {
                    GameObject& piece = scene().create("Piece");
                    piece.transform.localPosition = at + Vec3{0, 0.25f + 0.5f * i, 0};
                    piece.add<BoxCollider>()->size = {1.7f, 0.45f, 0.15f};
                    auto* rb = piece.add<Rigidbody>();
                    rb->setKinematic(true);
                    row.r.push_back(rb);
                }
            }
        }
        return *m;
    }
};

TEST_F(luckylevel_managerTest, EachRowGetsOneBreakableDoorDrawnAtLevelStart) {
    const std::vector<int> doors = {6, 6, 6, 6, 5, 4, 3};
    std::set<std::vector<int>> draws;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // The level of the previous seed is removed first, and the seed is set before the new one
        // is built, so each draw depends on its own seed.
        scene().clear();
        Random::seed(seed);
        luckylevel_manager& m = level(doors);
        stepFor(0.08);
        EXPECT_EQ(m.rows[0].doorint, -1) << "the draw waits 0.1 s";
        stepFor(0.2);
        std::vector<int> drawn;
        for (int k = 0; k < luckylevel_manager::kRows; ++k) {
            const luckylevel_manager::Row& row = m.rows[k];
            const int d = row.doorint;
            ASSERT_GE(d, 0);
            ASSERT_LT(d, doors[k]);
            drawn.push_back(d);
            // The targets script numbers the rows from 1, the manager's array from 0.
            EXPECT_EQ(m.targetscript->doorint(k + 1), d);
            for (int door = 0; door < doors[k]; ++door) {
                EXPECT_EQ(row.colliders[door]->enabled, door != d) << "row " << k << " door " << door;
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(row.r[3 * door + i]->isKinematic(), door != d) << "row " << k << " door " << door;
            }
            expectNear(row.p->transform.position(), row.target[d]->transform.position());
        }
        draws.insert(drawn);
    }
    // Equal draws for two seeds are possible, so four different results out of six are enough.
    EXPECT_GT(draws.size(), 3u) << "the draw follows the seed";
}

TEST_F(luckylevel_managerTest, ABrokenDoorFallsApartWhileTheSolidOnesStand) {
    luckylevel_manager& m = level({4});
    const std::vector<Ref<Rigidbody>>& pieces = m.rows[0].r;
    // Index 2 is the top piece of door 0, at height 0.25 + 0.5 * 2 = 1.25. The doors are built
    // alike, so this height serves for the top piece of all four.
    const float topBefore = pieces[2]->position().y;
    stepFor(0.2);
    const int d = m.rows[0].doorint;
    stepFor(1.0);
    // The pieces start between 0.25 and 1.25, so a height below -3 means a real fall and not a
    // small shift.
    for (int i = 0; i < 3; ++i) EXPECT_LT(pieces[3 * d + i]->position().y, -3) << "piece " << i << " fell";
    for (int door = 0; door < 4; ++door) {
        if (door == d) continue;
        EXPECT_NEAR(pieces[3 * door + 2]->position().y, topBefore, 1e-4) << "door " << door;
    }
}

TEST_F(luckylevel_managerTest, ADoorPastTheRowsPieceLimitOnlyLosesItsCollider) {
    // Row 7 breaks doors 0..2 only; with eight doors the draw sometimes lands past that.
    bool sawPastLimit = false;
    for (std::uint64_t seed = 1; seed < 40 && !sawPastLimit; ++seed) {
        scene().clear();
        Random::seed(seed);
        luckylevel_manager& m = level({1, 1, 1, 1, 1, 1, 8});
        stepFor(0.3);
        const luckylevel_manager::Row& row = m.rows[6];
        // Doors 0 to 2 are within the limit and prove nothing here, so the next seed is tried
        // until the draw gives 3 to 7.
        if (row.doorint < 3) continue;
        sawPastLimit = true;
        EXPECT_FALSE(row.colliders[row.doorint]->enabled);
        for (const Ref<Rigidbody>& piece : row.r) EXPECT_TRUE(piece->isKinematic());
    }
    // Without this the test would pass with nothing checked if no seed drew a door past the limit.
    EXPECT_TRUE(sawPastLimit);
}
} // namespace
