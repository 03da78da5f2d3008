/*
 * Checks how scenes replace one another: by a queued load, by a background load and by a request
 * that cannot be met. The fixture registers two scenes, which get the indices 0 and 1 in order of
 * registration, and starts in the first.
 */
#include "support/EngineFixture.hpp"

namespace {
class Keeper : public Component {
public:
    int frames = 0;
    void onFrame() override { ++frames; }
};

class SceneManagerTest : public EngineFixture {
protected:
    SceneManagerTest() {
        engine.scenes().add("Menu", [](Scene& s) { s.create("MenuRoot"); });
        engine.scenes().add("Track", [](Scene& s) { s.create("TrackRoot"); });
        engine.scenes().loadNow(0);
    }
};
} // namespace

TEST_F(SceneManagerTest, LoadTakesEffectAtEndOfFrameAndKeepsPersistentObjects) {
    GameObject& keep = scene().create("Keeper");
    keep.persistent = true;
    auto* k = keep.add<Keeper>();
    Ref<Keeper> kref(k);
    scene().create("Gone");
    engine.scenes().load("Track");
    EXPECT_EQ(scene().name(), "Menu");
    frames(1);
    EXPECT_EQ(scene().name(), "Track");
    EXPECT_NE(scene().find("TrackRoot"), nullptr);
    EXPECT_EQ(scene().find("Gone"), nullptr);
    ASSERT_TRUE(kref);
    // The same object is carried over, not a copy.
    EXPECT_EQ(scene().find("Keeper"), &kref->gameObject());
    frames(2);
    // One frame before the switch and two after: the component keeps its state and runs on.
    EXPECT_EQ(kref->frames, 3);
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = engine.scenes().loadAsync(1);
    op->allowSceneActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        seen.push_back(op->progress);
    }
    EXPECT_GT(seen.front(), 0.0f);
    EXPECT_LT(seen.front(), 0.9f);          // several frames, not one
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);     // held exactly
    // Equal neighbours count as sorted, so the plateau at 0.9 passes while any step back fails.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(scene().name(), "Menu");
    EXPECT_EQ(engine.scenes().backgroundLoad(), op);
    op->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(scene().name(), "Track");
    EXPECT_EQ(engine.scenes().backgroundLoad(), nullptr);
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndIgnored) {
    auto cap = Log::capture();
    engine.scenes().load("Nowhere");
    // Only indices 0 and 1 exist; each refused request logs one line.
    engine.scenes().load(7);
    frames(1);
    EXPECT_EQ(scene().name(), "Menu");
    EXPECT_EQ(cap.lines().size(), 2u);
}
