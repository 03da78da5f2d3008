/*
 * Covers when tyre trails start, follow their wheels, are dropped and fade. Trails start when the
 * skid sound goes from muted to unmuted, with one per wheel on the ground. For a bot the impact
 * flag switches that sound; for a player it does not. Tests compare the trails still held by the
 * car with those in the scene, and the difference is the marks left behind.
 */
#include "ai/CarAI.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/Scene.hpp"
#include "vehicle/CarFixture.hpp"
#include "vehicle/VKZ_Skid.hpp"

namespace {

class SkidMarksTest : public CarFixture {
protected:
    SkidMarksTest() {
        drawFrames();
        road();
    }

    CarController& car(bool bot, float x = 0) {
        CarController& c = spawn(firstSpec(), {x, 0, 0});
        c.b_InitInputWhenGameStart = false;
        c.gameObject().get<CarAI>()->enabled = bot;
        // The car is held in place so that its own driving does not disturb the marks.
        c.b_CountdownActivate = true; // stands where it is unless pushed
        return c;
    }
    static VKZ_Skid& skidOf(CarController& c) { return *c.gameObject().get<VKZ_Skid>(); }
    // Counts the wheels that hold a trail now; an empty reference means the wheel has none.
    static int attached(const VKZ_Skid& s) {
        int n = 0;
        for (const Ref<GameObject>& t : s.listCurrentTrail) n += t ? 1 : 0;
        return n;
    }
    // Finds trails by their clone name, so dropped ones count too until they are destroyed.
    int trailsInScene() {
        int n = 0;
        for (const auto& o : engine.scene().objects())
            if (o && !o->isDestroyed() && o->name == "SkidTrail(Clone)") ++n;
        return n;
    }
};

TEST_F(SkidMarksTest, ABotLeavesMarksLyingOnTheRoadWhileItReelsFromAnImpact) {
    CarController& bot = car(true);
    VKZ_Skid& skid = skidOf(bot);
    runSeconds(0.5);
    EXPECT_TRUE(skid.carSkidSound->mute);
    EXPECT_EQ(trailsInScene(), 0);

    bot.carAI->b_Impact = true;
    frames(3);
    EXPECT_FALSE(skid.carSkidSound->mute) << "a reeling bot's tyres squeal";
    ASSERT_EQ(attached(skid), 4) << "one trail per wheel at the mute -> unmute change";
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(skid.listCurrentTrail[i]->transform.parent(), &skid.Grp_Wheels[i]->transform);

    for (int f = 0; f < 30; ++f) {
        // Set again on each frame because the car would otherwise slow down. Thirty frames at 1.5
        // cover about 0.75 units.
        bot.rb->setVelocity({0, 0, 1.5f});
        frames(1);
    }
    // The reference outlives the drop below, since a dropped trail stays in the scene, but it must
    // not be used once the marks have faded.
    const ParticleSystem& marks = *skid.listCurrentTrail[0]->get<ParticleSystem>();
    ASSERT_GT(marks.particleCount(), 10);
    for (const ParticleSystem::Particle& p : marks.particles()) EXPECT_NEAR(marks.worldPosition(p).y, 0.004f, 0.01f);

    bot.carAI->b_Impact = false;
    frames(3);
    EXPECT_TRUE(skid.carSkidSound->mute);
    EXPECT_EQ(attached(skid), 0);
    EXPECT_EQ(trailsInScene(), 4) << "the marks stay where they were left";
    EXPECT_EQ(marks.transform().parent(), nullptr);
    EXPECT_GT(marks.particleCount(), 10);

    bot.carAI->b_Impact = true;
    frames(3);
    EXPECT_EQ(attached(skid), 4) << "a new set at the next unmute";
    // Four old marks still lying there plus four new ones on the wheels.
    EXPECT_EQ(trailsInScene(), 8);
    runSeconds(3.5);
    EXPECT_EQ(trailsInScene(), 4) << "the old marks faded away";
}

TEST_F(SkidMarksTest, AWheelLeavingTheGroundDropsItsTrail) {
    CarController& bot = car(true);
    VKZ_Skid& skid = skidOf(bot);
    runSeconds(0.5);
    bot.carAI->b_Impact = true;
    frames(3);
    ASSERT_EQ(attached(skid), 4);
    // Kinematic, so the lifted car does not fall back onto the road before the check.
    bot.rb->setKinematic(true);
    bot.transform().setPosition(bot.transform().position() + Vec3{0, 0.3f, 0});
    frames(2);
    EXPECT_EQ(attached(skid), 0);
    // The sound is still on, so it was the lost ground contact that dropped the trails.
    EXPECT_FALSE(skid.carSkidSound->mute);
}

TEST_F(SkidMarksTest, APlayersSkidSoundIsNotSwitchedSoAMutedOneNeverLeavesMarks) {
    CarController& human = car(false);
    VKZ_Skid& skid = skidOf(human);
    runSeconds(0.2);
    human.carAI->b_Impact = true;
    runSeconds(0.5);
    EXPECT_TRUE(skid.carSkidSound->mute);
    EXPECT_EQ(trailsInScene(), 0);
    // Unmuting by hand shows that the marks follow the sound's state and not the reason for it.
    skid.carSkidSound->mute = false;
    frames(2);
    EXPECT_EQ(attached(skid), 4) << "whatever unmutes it starts the marks";
}

TEST_F(SkidMarksTest, HeadlessAReelingBotSquealsButLaysNoMarks) {
    // The fixture has already turned drawing on, so the null backend replaces it before the car is
    // made.
    engine.system<Renderer>().setBackend(std::make_unique<RendererNullBackend>());
    CarController& bot = car(true);
    VKZ_Skid& skid = skidOf(bot);
    runSeconds(0.2);
    bot.carAI->b_Impact = true;
    frames(3);
    EXPECT_FALSE(skid.carSkidSound->mute);
    EXPECT_EQ(attached(skid), 0);
    EXPECT_EQ(trailsInScene(), 0);
}

} // namespace
