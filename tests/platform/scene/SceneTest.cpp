/*
 * Pins down the order in which the engine runs component hooks and how objects come, go and are
 * found. Components append their calls to the shared g_calls list, and the tests compare it with
 * the exact sequence expected. Create hooks run as soon as a component is added, or when an open
 * batch closes; start waits for a frame in which the object is active and the component enabled.
 * Destruction is carried out at the end of a frame, so tests run at least one before checking for
 * it.
 */
#include <array>
#include <string>
#include <vector>
#include "platform/scene/Scene.hpp"
#include "support/EngineFixture.hpp"

namespace {
// Shared by every probe, so the order between different components can be checked. The fixture
// clears it before each test.
std::vector<std::string> g_calls;

class Probe : public Component {
public:
    explicit Probe(std::string name = "p") : id(std::move(name)) {}
    std::string id;
    void onCreate() override { g_calls.push_back(id + ":create"); }
    void onStart() override { g_calls.push_back(id + ":start"); }
    void onStep() override { ++steps; }
    void onFrame() override {
        ++frames;
        // Only the first frame is logged, which keeps expected lists short however many frames a
        // test runs; the counter still counts them all.
        if (frames == 1) g_calls.push_back(id + ":frame");
    }
    void onLateFrame() override { ++lates; }
    void onDestroy() override { g_calls.push_back(id + ":destroy"); }
    int steps = 0, frames = 0, lates = 0;
};

class Marker : public Component {};

/// A lookup type that is not a component itself.
class Labelled {
public:
    virtual ~Labelled() = default;
    virtual std::string label() const = 0;
};
// Gives findAll a type to look up that does not derive from Component, so the match has to go by
// the actual class of the object.
class Tagged : public Component, public Labelled {
public:
    explicit Tagged(std::string l) : l_(std::move(l)) {}
    std::string label() const override { return l_; }

private:
    std::string l_;
};

class SceneTest : public EngineFixture {
protected:
    SceneTest() { g_calls.clear(); }
};
} // namespace

TEST_F(SceneTest, LifecycleOrderAndStartWaitsForActivity) {
    GameObject& g = scene().create("g");
    auto* p = g.add<Probe>("a");
    GameObject& off = scene().create("off");
    off.setActive(false);
    auto* q = off.add<Probe>("b");
    frames(1);
    // An inactive object's component is created with the others, but its start and frame hooks
    // wait for activation.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:create", "b:create", "a:start", "a:frame"}));
    EXPECT_EQ(q->frames, 0);
    off.setActive(true);
    frames(1);
    EXPECT_EQ(g_calls.back(), "b:frame");
    EXPECT_EQ(p->frames, 2);
    EXPECT_EQ(p->lates, 2);
}

TEST_F(SceneTest, FixedStepsAndFrameTimeInsideStep) {
    struct StepClock : Component {
        std::vector<float> inStep;
        float inFrame = 0;
        void onStep() override { inStep.push_back(Time::frame()); }
        void onFrame() override { inFrame = Time::frame(); }
    };
    auto* c = scene().create("c").add<StepClock>();
    frames(60); // one second at 1/60 s: 50 steps of 0.02 s
    EXPECT_EQ(c->inStep.size(), 50u);
    // Inside a step, the frame time reads as the step length, so code that multiplies by it works
    // in both hooks.
    for (float f : c->inStep) EXPECT_FLOAT_EQ(f, 0.02f);
    EXPECT_NEAR(c->inFrame, 1.0f / 60.0f, 1e-6f);

    // A long frame runs a bounded number of steps.
    auto clock = std::make_unique<FixedClock>(2.0);
    engine.setClock(std::move(clock));
    // Two seconds would need 100 steps of 0.02 s. The list is emptied first so that it holds this
    // one frame only.
    c->inStep.clear();
    frames(1);
    EXPECT_EQ(static_cast<int>(c->inStep.size()), engine.maxStepsPerFrame);
}

TEST_F(SceneTest, AFixedTickSimulatesTheSameWhateverThePaceOfFrames) {
    struct Ticks : Component {
        std::vector<float> frameTimes;
        void onFrame() override { frameTimes.push_back(Time::frame()); }
    };
    struct Draws : Subsystem {
        int n = 0;
        void render() override { ++n; }
    };
    // Frames of 30, 0 and 7 ms, then one stall of 5 s.
    struct Uneven : Clock {
        int i = 0;
        // The counter is raised before use, so the first frame takes index 1 and lasts 30 ms. The
        // cycle is 30, 0 and 7 ms until frame 40 stalls.
        double nextFrame() override { return ++i == 40 ? 5.0 : std::array{0.007, 0.030, 0.0}[i % 3]; }
        double realElapsed() override { return 0; }
    };
    engine.setClock(std::make_unique<Uneven>());
    engine.setFixedTick(1.0 / 60.0);
    auto* t = scene().create("t").add<Ticks>();
    // Asking the engine for the subsystem is what adds it, so this must come before the frames
    // whose pictures are counted.
    Draws& draws = engine.system<Draws>();
    frames(39);
    EXPECT_EQ(draws.n, 39); // one picture a frame, ticks or none
    EXPECT_EQ(t->frameTimes.size(), 28u); // 13 × 37 ms = 481 ms: 28 whole ticks
    for (float f : t->frameTimes) EXPECT_FLOAT_EQ(f, 1.0f / 60.0f);
    const std::size_t before = t->frameTimes.size();
    frames(1);
    // Five seconds hold 300 ticks of 1/60 s, but one frame may run no more than the limit.
    EXPECT_EQ(static_cast<int>(t->frameTimes.size() - before), engine.maxStepsPerFrame);
}

TEST_F(SceneTest, LookupByNameTagAndComponents) {
    GameObject& a = scene().create("Game_Manager");
    a.tag = "Car";
    GameObject& child = scene().create("child", &a.transform);
    child.add<Marker>();
    GameObject& hidden = scene().create("hidden", &a.transform);
    hidden.setActive(false);
    auto* hiddenMarker = hidden.add<Marker>();
    EXPECT_EQ(scene().find("Game_Manager"), &a);
    EXPECT_EQ(scene().findWithTag("Car"), &a);
    EXPECT_EQ(a.getAllInChildren<Marker>().size(), 1u);
    EXPECT_EQ(a.getAllInChildren<Marker>(true).size(), 2u);
    // The search starts at the object itself and finds its marker even though the object is
    // inactive.
    EXPECT_EQ(hidden.getInParent<Marker>(), hiddenMarker);
    a.setActive(false);
    EXPECT_EQ(scene().find("Game_Manager"), nullptr); // inactive objects are not found
    EXPECT_EQ(scene().findAllWithTag("Car").size(), 0u);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own switch is untouched; it is inactive only through its parent.
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(SceneTest, DestroyTakesEffectAtEndOfFrameAndRefsGoEmpty) {
    GameObject& g = scene().create("g");
    GameObject& kid = scene().create("kid", &g.transform);
    auto* p = kid.add<Probe>("k");
    Ref<GameObject> ref(&g);
    Ref<Probe> pref(p);
    struct Destroyer : Component {
        Ref<GameObject> target;
        bool sawAliveAfterDestroy = false;
        void onFrame() override {
            // Destruction empties the reference, so a later frame must not follow it.
            if (!target) return;
            gameObject().scene().destroy(target.get());
            // Read right after the destroy call: the target has to stay usable for the rest of the
            // frame.
            sawAliveAfterDestroy = static_cast<bool>(target);
        }
    };
    auto* d = scene().create("d").add<Destroyer>();
    d->target = ref;
    frames(1);
    EXPECT_TRUE(d->sawAliveAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    // Destroying the parent takes the child along, and the child's component still gets its
    // destroy hook.
    EXPECT_EQ(g_calls.back(), "k:destroy");
    EXPECT_EQ(scene().find("kid"), nullptr);
}

TEST_F(SceneTest, WhatIsDestroyedBeforeItsStartNeverStarts) {
    // A second manager that removes itself on creation, with a child component.
    struct Duplicate : Probe {
        Duplicate() : Probe("dup") {}
        void onCreate() override {
            Probe::onCreate();
            // The object is only marked here and lives to the end of the frame, which is why a
            // child can still be attached to it below.
            gameObject().scene().destroy(&gameObject());
        }
    };
    GameObject& dup = scene().create("Manager");
    dup.add<Duplicate>();
    scene().create("Child", &dup.transform).add<Probe>("child");
    GameObject& part = scene().create("Part");
    auto* removed = part.add<Probe>("removed");
    scene().destroy(removed);
    scene().create("Later").add<Probe>("later"); // delayed: lives, so it starts
    // Two frames last about 0.03 s, far short of the 1 s delay, so this object starts and is never
    // destroyed within the test.
    scene().destroy(scene().find("Later"), 1.0);
    frames(2);
    // What was destroyed before starting still gets create and destroy, but neither start nor
    // frame. The probe logs its frame hook once, so the second frame adds nothing.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"dup:create", "child:create", "removed:create", "later:create",
                                                 "later:start", "later:frame", "removed:destroy", "dup:destroy",
                                                 "child:destroy"}));
}

TEST_F(SceneTest, DelayedDestroy) {
    GameObject& g = scene().create("g");
    Ref<GameObject> ref(&g);
    scene().destroy(&g, 0.5);
    runSeconds(0.45);
    EXPECT_TRUE(ref);
    runSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, TemplatesCloneWithSuffixAndPlacement) {
    Template car{"Car", [](Scene& s) -> GameObject& {
                     GameObject& root = s.create("Car");
                     s.create("Body", &root.transform).transform.localPosition = {0, 1, 0};
                     root.add<Probe>("car");
                     return root;
                 }};
    GameObject& parent = scene().create("Grid");
    parent.transform.localPosition = {100, 0, 0};
    GameObject& clone = scene().instantiate(car, {1, 2, 3}, Math::euler(0, 90, 0), &parent.transform);
    EXPECT_EQ(clone.name, "Car(Clone)");
    EXPECT_EQ(clone.transform.parent(), &parent.transform);
    Vec3 p = clone.transform.position();
    // The position given is in world space: under a parent at x = 100 the clone still stands at x
    // = 1.
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    Vec3 body = clone.transform.find("Body")->position();
    // The body sits 1 above a root at height 2. The yaw turns around Y and leaves the height
    // alone.
    EXPECT_NEAR(body.y, 3, 1e-4);
    // No frame has run, so the create hook ran within instantiate.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"car:create"}));
}

TEST_F(SceneTest, CreateWaitsForTheWholeBatch) {
    struct Finder : Component {
        bool found = false;
        void onCreate() override { found = gameObject().scene().find("later") != nullptr; }
    };
    Finder* f;
    {
        // While the batch is open, create hooks are held back. They run when it goes out of scope,
        // so the first object can find one made after it.
        Scene::Batch batch(scene());
        f = scene().create("first").add<Finder>();
        scene().create("later");
        EXPECT_FALSE(f->found);
    }
    EXPECT_TRUE(f->found);
}

TEST_F(SceneTest, ActivityFollowsReparentingAndTypeLookupsSeeChanges) {
    GameObject& off = scene().create("off");
    off.setActive(false);
    GameObject& a = scene().create("a");
    GameObject& b = scene().create("b", &a.transform);
    b.add<Marker>();
    EXPECT_EQ(scene().findAll<Marker>().size(), 1u);
    a.transform.setParent(&off.transform);
    EXPECT_FALSE(b.activeInHierarchy());
    EXPECT_TRUE(scene().findAll<Marker>().empty());
    // Passing true includes inactive objects, which shows the marker is hidden and not lost.
    EXPECT_EQ(scene().findAll<Marker>(true).size(), 1u);
    off.setActive(true);
    EXPECT_TRUE(b.activeInHierarchy());
    scene().create("c").add<Marker>();
    EXPECT_EQ(scene().findAll<Marker>().size(), 2u);
    scene().destroy(&b);
    frames(1);
    EXPECT_EQ(scene().findAll<Marker>().size(), 1u);
}

TEST_F(SceneTest, TypeLookupsFollowComponentsComingAndGoingInCreationOrder) {
    // Joins the labels into one string, so a single comparison checks both which components are
    // found and their order.
    auto labels = [&] {
        std::string out;
        for (Labelled* l : scene().findAll<Labelled>()) out += l->label();
        return out;
    };
    scene().create("a").add<Tagged>("a");
    EXPECT_EQ(labels(), "a");
    // Asking while no marker exists matters: an empty result must not stick once one is added.
    EXPECT_EQ(scene().findAll<Marker>().size(), 0u);
    // The lists, once made, take new components as they come and drop destroyed ones.
    GameObject& b = scene().create("b");
    b.add<Tagged>("b");
    b.add<Marker>();
    scene().create("c").add<Tagged>("c");
    EXPECT_EQ(labels(), "abc");
    EXPECT_EQ(scene().findAll<Marker>().size(), 1u);
    scene().destroy(&b);
    frames(1);
    EXPECT_EQ(labels(), "ac");
    EXPECT_TRUE(scene().findAll<Marker>().empty());
    GameObject& d = scene().create("d");
    d.add<Tagged>("d");
    EXPECT_EQ(labels(), "acd");
    // The oldest and the youngest in one frame, the one between them kept.
    scene().destroy(scene().find("a"));
    scene().destroy(&d);
    frames(1);
    EXPECT_EQ(labels(), "c");
}

TEST_F(SceneTest, ComponentsWaitingForTheirObjectStartInCreationOrderWithNewOnes) {
    GameObject& page = scene().create("page");
    page.setActive(false);
    page.add<Probe>("a");
    GameObject& child = scene().create("child", &page.transform);
    child.add<Probe>("b");
    frames(3); // waiting all along
    GameObject& later = scene().create("later");
    later.setActive(false);
    later.add<Probe>("c");
    // Switched on in one frame: the waiting ones and the newer start oldest first.
    g_calls.clear();
    // The newer object is switched on first on purpose: the start order follows creation, not
    // activation.
    later.setActive(true);
    page.setActive(true);
    frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:start", "b:start", "c:start", "a:frame", "b:frame", "c:frame"}));
    // A disabled component on an active object starts once enabled, with no activation at all.
    auto* d = scene().create("d").add<Probe>("d");
    d->enabled = false;
    frames(1);
    g_calls.clear();
    d->enabled = true;
    frames(1);
    // The other probes have already logged their first frame, so nothing of theirs can come before
    // this start.
    EXPECT_EQ(g_calls.front(), "d:start");
}

TEST_F(SceneTest, HooksRunInCreationOrderAsComponentsComeAndGo) {
    // Unlike Probe, this logs every frame, with an apostrophe marking the late hook.
    struct Hooks : Component {
        explicit Hooks(std::string name) : id(std::move(name)) {}
        std::string id;
        void onFrame() override { g_calls.push_back(id); }
        void onLateFrame() override { g_calls.push_back(id + "'"); }
    };
    // Older than all the others, but it starts last: its object is switched on at the end.
    GameObject& hidden = scene().create("hidden");
    hidden.setActive(false);
    hidden.add<Hooks>("h1");
    // Components that leave the hooks alone sit between those that use them.
    GameObject& a = scene().create("a");
    a.add<Hooks>("a1");
    a.add<Marker>();
    auto* a2 = a.add<Hooks>("a2");
    GameObject& b = scene().create("b");
    b.add<Marker>();
    b.add<Hooks>("b1");
    scene().create("c").add<Hooks>("c1");
    frames(2);
    // Two frames let all pending starts and removals settle; clearing then leaves exactly one
    // frame in the list.
    g_calls.clear();
    frames(1);
    // All frame hooks run before the first late hook, and both passes keep the creation order.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "a2", "b1", "c1", "a1'", "a2'", "b1'", "c1'"}));

    scene().destroy(a2); // on its own: its object and the others on it stay
    scene().destroy(&b);
    scene().create("d").add<Hooks>("d1");
    frames(2);
    g_calls.clear();
    frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "c1", "d1", "a1'", "c1'", "d1'"}));
    // The first hook component and the marker remain.
    EXPECT_EQ(a.components().size(), 2u);
    EXPECT_EQ(scene().find("b"), nullptr);

    hidden.setActive(true);
    frames(1);
    g_calls.clear();
    frames(1);
    // Once active, the oldest component moves to the front, ahead of those that have been running
    // all along.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"h1", "a1", "c1", "d1", "h1'", "a1'", "c1'", "d1'"}));
}
