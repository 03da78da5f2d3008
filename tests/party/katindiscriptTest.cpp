/*
 * Drops cars through a counting trigger between two floors. The counter takes a car once however
 * many colliders touch it, switches levelyoket off at the tenth car, and switches floordus off
 * when the player's car falls.
 */
#include <gtest/gtest.h>
#include "party/PartyFixture.hpp"
#include "party/katindiscript.hpp"

namespace {
class katindiscriptTest : public PartyFixture {
protected:
    katindiscriptTest() {
        floor = &object("Floor_1");
        rim = &object("Rim_1");
        counter = object("Katindi_1").add<katindiscript>();
        counter->levelyoket = floor;
        counter->floordus = rim;
    }
    // Sends all of the car's colliders through the trigger, so a count per collider would come out
    // too high.
    void fall(const Car& c) {
        for (Collider* collider : c.colliders) counter->onTriggerEnter(*collider);
    }
    GameObject* floor;
    GameObject* rim;
    katindiscript* counter;
};
} // namespace

TEST_F(katindiscriptTest, TakesTheFloorAboveAwayOnceTheTenthCarIsThrough) {
    std::vector<Car> cars;
    for (int n = 2; n <= 11; ++n) cars.push_back(car(n, true));
    for (int k = 0; k < 9; ++k) fall(cars[k]);
    fall(cars[0]); // again, and with every collider: still one car
    EXPECT_EQ(counter->setactiveint, 9);
    EXPECT_TRUE(floor->activeSelf()) << "cars still up there stand on it";
    EXPECT_TRUE(rim->activeSelf()) << "bots leave the player's view alone";

    fall(cars[9]);
    EXPECT_EQ(counter->setactiveint, 10);
    EXPECT_FALSE(floor->activeSelf());
    // The floor is switched back on so that an eleventh car would be seen to remove it again if
    // the counter acted at ten or more.
    floor->setActive(true);
    fall(car(12, true));
    EXPECT_TRUE(floor->activeSelf()) << "it acts at the tenth car only";
}

TEST_F(katindiscriptTest, ThePlayerFallingThroughClearsTheView) {
    fall(car(1, false));
    EXPECT_FALSE(rim->activeSelf());
    EXPECT_TRUE(floor->activeSelf());
    EXPECT_EQ(counter->setactiveint, 1);
}
