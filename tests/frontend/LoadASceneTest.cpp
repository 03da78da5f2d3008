/*
 * Loads scenes through the component under test and counts how often a scene is built, which tells
 * a real reload from a scene that merely stayed.
 */
#include "frontend/LoadAScene.hpp"
#include "support/EngineFixture.hpp"

namespace {
class LoadASceneTest : public EngineFixture {
protected:
    LoadASceneTest() {
        for (const char* name : {"Zero", "One"})
            engine.scenes().add(name, [this](Scene& s) {
                ++builds;
                // Each build replaces the pointer, so a test calls the loader of the scene now
                // active.
                loader = s.create("Loader").add<LoadAScene>();
            });
        engine.scenes().loadNow(0);
    }
    int builds = 0;
    LoadAScene* loader = nullptr;
};
} // namespace

TEST_F(LoadASceneTest, LoadsByNumberOnceLoadedInTheBackground) {
    loader->LoadASceneWithThisNumber(1);
    frames(1);
    EXPECT_EQ(scene().name(), "Zero"); // still loading
    ASSERT_TRUE(engine.runUntil([&] { return scene().name() == "One"; }, 30));
    EXPECT_EQ(builds, 2);
}

TEST_F(LoadASceneTest, ReloadBuildsTheActiveSceneAfresh) {
    loader->LoadASceneWithThisNumber(1);
    ASSERT_TRUE(engine.runUntil([&] { return scene().name() == "One"; }, 30));
    loader->ReloadAScene();
    // The name stays One across a reload, so the count going from 2 to 3 is the evidence.
    ASSERT_TRUE(engine.runUntil([&] { return builds == 3; }, 30));
    EXPECT_EQ(scene().name(), "One");
}
