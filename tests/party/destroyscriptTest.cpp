/*
 * Checks the timing of a floor tile that disappears after it is triggered, and that it does so
 * only once. A tile counts as gone when its mesh and collider are off and its replacement object
 * is active. The tests build a tile, run a frame so that it starts, then check just before and
 * just after each delay.
 */
#include <gtest/gtest.h>
#include "party/destroyscript.hpp"
#include "platform/animation/Animation.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "support/EngineFixture.hpp"

namespace {
class destroyscriptTest : public EngineFixture {
protected:
    destroyscript& tile(bool standing) {
        // Holds back the start of the components until this function returns, so the script starts
        // with its references and its standing flag set.
        Scene::Batch batch(scene());
        GameObject& root = scene().create("Hex");
        root.tag = "hexagone";
        auto* script = root.add<destroyscript>();
        script->stand_hexagone = standing;
        script->thismesh = root.add<MeshRenderer>(MeshShapes::hexagonPrism(0.5f, 0.2f), Vec4{1});
        script->thiscollider = root.add<BoxCollider>();
        obstacle = &scene().create("Hole");
        // Starts inactive, because its activation is one of the signs that the tile has gone.
        obstacle->setActive(false);
        script->obstacle = obstacle;
        script->thisanim = root.add<Animation>();
        return *script;
    }
    bool gone(const destroyscript& t) const { return !t.thismesh->enabled && !t.thiscollider->enabled && obstacle->activeSelf(); }
    // Set by tile(), which must therefore run before gone().
    GameObject* obstacle = nullptr;
};
} // namespace

TEST_F(destroyscriptTest, ATouchedTileGoesSixTenthsOfASecondLaterAndOnlyOnce) {
    destroyscript& t = tile(false);
    frames(1);
    t.bekledestroy();
    EXPECT_TRUE(t.kilitbool);
    runSeconds(0.5);
    EXPECT_FALSE(gone(t));
    runSeconds(0.15);
    EXPECT_TRUE(gone(t));
    // Switched back on by hand, so that a second run of the removal would show by switching it off
    // again.
    t.thismesh->enabled = true;
    t.bekledestroysound();
    runSeconds(1);
    EXPECT_TRUE(t.thismesh->enabled) << "a triggered tile does nothing again";
}

TEST_F(destroyscriptTest, AStandingTileHoldsForFourSecondsThenGoesByItself) {
    destroyscript& t = tile(true);
    // Captured before the first frame, so that lines written as the tile starts are counted too.
    auto log = Log::capture();
    frames(1);
    t.bekledestroy();
    EXPECT_FALSE(t.kilitbool) << "cars cannot trigger it during its first 4 s";
    runSeconds(4.05);
    EXPECT_TRUE(t.kilitbool);
    // Brings the time to 4.7 s, past the 4 s hold plus the 0.6 s delay.
    runSeconds(0.65);
    EXPECT_TRUE(gone(t));
    const auto lines = log.lines();
    // One line of each kind shows that the early call did not start a second run.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "hexçalıştı"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "buraçalışıyo"), 1);
}
