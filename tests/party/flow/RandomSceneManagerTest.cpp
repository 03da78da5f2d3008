/*
 * Checks that the random level picker opens the three car levels and nothing else, first through
 * its fixed mapping from draw to scene and then by loading scenes for real.
 */
#include "party/flow/RandomSceneManager.hpp"
#include <set>
#include "party/flow/PartyFlowFixture.hpp"
#include "platform/core/Random.hpp"

namespace {
class RandomSceneManagerTest : public PartyFlowFixture {};
} // namespace

TEST_F(RandomSceneManagerTest, EachDrawOpensACarLevelNeverAMenu) {
    const struct {
        int draw;
        const char* scene;
    } cases[] = {{1, "HexagonFloor"}, {2, "BallZone"}, {3, "LuckyDoors"}};
    // at() throws on an index outside the list, so a bad mapping fails here too.
    for (const auto& c : cases)
        EXPECT_STREQ(PartySceneList::names.at(RandomSceneManager::sceneForDraw(c.draw)), c.scene) << c.draw;
}

TEST_F(RandomSceneManagerTest, RandomLevelsAreTheThreeCarLevelsOnly) {
    // A fixed seed makes the 40 draws repeatable.
    Random::seed(7);
    auto log = Log::capture();
    std::set<std::string> opened;
    for (int i = 0; i < 40; ++i) {
        // Each round needs a new object, because the load replaces the scene that held the last
        // one; the frame after it carries out the load.
        object("RandomSceneManager").add<RandomSceneManager>()->loadrandomscene();
        frames(1);
        opened.insert(scene().name());
    }
    EXPECT_EQ(opened, (std::set<std::string>{"HexagonFloor", "BallZone", "LuckyDoors"}));
    EXPECT_EQ(log.lines().front(), "çalıştırandom");
}
