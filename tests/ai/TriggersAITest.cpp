#include <memory>
#include "ai/CarAI.hpp"
#include "ai/TriggersAI.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/system/Prefs.hpp"
#include "support/EngineFixture.hpp"
#include "vehicle/CarController.hpp"

namespace {

/// Bare cars (controller with its hooks off, bot driver, the car's own trigger volume and
/// a tagged body part) and one AI volume across the road.
class TriggersAITest : public EngineFixture {
protected:
    TriggersAITest() { Prefs::openInMemory(); }

    struct Car {
        CarController* controller;
        CarAI* ai;
        Collider* volume; ///< on the car's own object
        Collider* part;   ///< on a child tagged "Car", as the car's body colliders are
        GameObject* target;
    };

    Car car(int playerNumber, bool bot) {
        GameObject& obj = scene().create("Car_" + std::to_string(playerNumber));
        obj.tag = "Car";
        auto* volume = obj.add<BoxCollider>();
        volume->isTrigger = true;
        GameObject& part = scene().create("BodyCollider", &obj.transform);
        part.tag = "Car";
        auto* partCollider = part.add<BoxCollider>();
        auto* cc = obj.add<CarController>();
        cc->enabled = false;
        cc->playerNumber = playerNumber;
        auto* ai = obj.add<CarAI>();
        ai->enabled = bot;
        GameObject& target = scene().create("P" + std::to_string(playerNumber) + "_Target_Part2");
        ai->Target = &target;
        return {cc, ai, volume, partCollider, &target};
    }

    TriggersAI& volume(std::vector<bool> allow, std::vector<float> targets, std::vector<int> rates) {
        GameObject& obj = scene().create("TriggerAI_0");
        obj.tag = "TriggerAI";
        obj.add<BoxCollider>()->isTrigger = true;
        auto* t = obj.add<TriggersAI>();
        t->l_allowRandomValue = std::move(allow);
        t->l_targetsValues = std::move(targets);
        t->successRate_BestTargetPos = std::move(rates);
        return *t;
    }

    static std::vector<Ref<CarController>> list(std::initializer_list<Car*> cars) {
        std::vector<Ref<CarController>> out;
        for (Car* c : cars) out.emplace_back(c ? c->controller : nullptr);
        return out;
    }
    static bool applied(const Car& c, float x) { return !c.ai->allowRandomValues && c.target->transform.localPosition.x == x; }
    static bool untouched(const Car& c) { return c.ai->allowRandomValues && c.target->transform.localPosition.x == 0; }
};

TEST_F(TriggersAITest, CarListSkipsEmptyEntries) {
    Car a = car(1, false), c = car(3, true);
    TriggersAI& t = volume({}, {}, {});
    t.InitTriggersAI(list({&a, nullptr, &c}));
    ASSERT_EQ(t.l_Cars.size(), 2u);
    EXPECT_EQ(t.l_Cars[0].get(), a.ai);
    EXPECT_EQ(t.l_Cars[1].get(), c.ai);
}

TEST_F(TriggersAITest, EachEntryOfACarDrawsOnceAndOnlyBotsOfTheListAreMoved) {
    // Draws r1 <= 50 < r2: the first bot through is moved, the second is not, which a single
    // draw shared by both could never give.
    std::uint64_t seed = 1;
    int after = 0; // the draw that follows the four entries below
    for (;; ++seed) {
        Random::seed(seed);
        const int r1 = Random::range(0, 101), r2 = Random::range(0, 101);
        Random::range(0, 101);
        Random::range(0, 101);
        after = Random::range(0, 101);
        if (r1 <= 50 && r2 > 50) break;
    }
    Car player = car(1, false), first = car(2, true), second = car(3, true), outsider = car(4, true);
    TriggersAI& t = volume({false, false, false}, {0.3f, 0.3f, 0.4f}, {100, 50, 50});
    t.InitTriggersAI(list({&player, &first, &second}));
    GameObject& cone = scene().create("Cone");
    Collider& coneCollider = *cone.add<BoxCollider>();

    Random::seed(seed);
    t.onTriggerEnter(coneCollider); // not a car: no draw
    t.onTriggerEnter(*first.volume);
    t.onTriggerEnter(*second.volume);
    t.onTriggerEnter(*player.volume);   // a player's car: ignored
    t.onTriggerEnter(*outsider.volume); // not in the list: nothing to move

    EXPECT_TRUE(applied(first, 0.3f));
    EXPECT_TRUE(untouched(second));
    EXPECT_TRUE(untouched(player));
    EXPECT_TRUE(untouched(outsider));
    EXPECT_EQ(Random::range(0, 101), after);
}

TEST_F(TriggersAITest, SlotsBeyondTheTableAreNeverTouched) {
    Car player = car(1, false), b2 = car(2, true), b3 = car(3, true), b4 = car(4, true);
    // Values for slots 0 and 1 only, though the other lists run longer.
    TriggersAI& t = volume({true, false}, {0.2f, 0.25f, 0.3f, 0.35f}, {100, 100, 100, 100});
    t.InitTriggersAI(list({&player, &b2, &b3, &b4}));
    for (Car* c : {&player, &b2, &b3, &b4}) t.onTriggerEnter(*c->volume);
    EXPECT_TRUE(untouched(player));
    EXPECT_TRUE(applied(b2, 0.25f));
    EXPECT_TRUE(untouched(b3));
    EXPECT_TRUE(untouched(b4));

    // A short value list leaves its slots alone too.
    TriggersAI& shortTargets = volume({false, false, false, false}, {0.2f, 0.25f}, {100, 100, 100, 100});
    shortTargets.InitTriggersAI(list({&player, &b2, &b3, &b4}));
    shortTargets.onTriggerEnter(*b4.volume);
    EXPECT_TRUE(untouched(b4));
}

} // namespace
