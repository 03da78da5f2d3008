/*
 * Drives particle systems through real engine frames and checks counts, positions and state
 * against values worked out by hand. Each test takes a system from quiet(), switches on just the
 * feature under test, then advances time with frames or runSeconds. Because quiet() leaves
 * emission at zero and particles still and long-lived, every particle counted comes from what the
 * test set up. Tolerances allow for one frame more or less and for stepwise integration.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "platform/render/ParticleSystem.hpp"
#include "platform/system/Display.hpp"
#include "support/EngineFixture.hpp"

namespace {
class RenderParticleTest : public EngineFixture {
protected:
    // The display settings are static and outlive a test, so they are reset on both sides;
    // otherwise the lowered quality level of one test would thin out the particles of others.
    RenderParticleTest() { Display::reset(); }
    ~RenderParticleTest() override { Display::reset(); }

    /// A system that emits only what a test asks for, with long-lived still particles.
    ParticleSystem& quiet() {
        // Each call makes a new object, so a test can hold several independent systems. The 100 s
        // lifetime outlasts every run here, which makes the particle count equal the number
        // emitted.
        GameObject& g = scene().create("Effect");
        ParticleSystem& p = *g.add<ParticleSystem>();
        p.emissionRate = 0;
        p.lifetime = {100, 100};
        p.speed = {0, 0};
        return p;
    }
};
} // namespace

TEST_F(RenderParticleTest, EmitsAtItsRateFromTheFirstActiveFrame) {
    ParticleSystem& p = quiet();
    p.emissionRate = 60;
    EXPECT_FALSE(p.isPlaying()); // plays on awake, i.e. once the scene starts it
    runSeconds(1);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_NEAR(p.particleCount(), 60, 1);
}

TEST_F(RenderParticleTest, BurstsFireOncePerCycleAndAOneShotEffectEnds) {
    ParticleSystem& p = quiet();
    p.looping = false;
    p.duration = 1;
    p.lifetime = {0.5f, 0.5f};
    p.bursts = {{0, 20}, {0.5f, 10}};
    frames(3);
    EXPECT_EQ(p.particleCount(), 20);
    // Now at about 0.55 s: the 20 particles born at 0 died at 0.5 s, just as the second burst
    // fired.
    runSeconds(0.5);
    EXPECT_EQ(p.particleCount(), 10); // the first burst has died, the second is alive
    EXPECT_TRUE(p.isPlaying());
    // Past both the 1 s duration and the death of the last particles at about 1 s. A system that
    // does not loop then reports itself as stopped.
    runSeconds(1.2);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.isStopped());

    ParticleSystem& loop = quiet();
    loop.duration = 1;
    loop.bursts = {{0, 5}};
    runSeconds(2.5);
    EXPECT_EQ(loop.particleCount(), 15); // cycles starting at 0, 1 and 2 s
}

TEST_F(RenderParticleTest, PauseFreezesAndPlayResumes) {
    ParticleSystem& p = quiet();
    p.emissionRate = 30;
    p.speed = {3, 3};
    runSeconds(0.5);
    p.pause();
    EXPECT_TRUE(p.isPaused());
    EXPECT_FALSE(p.isPlaying());
    // Copies are taken, not references, so the later comparison is with the state at the moment of
    // the pause.
    int count = p.particleCount();
    Vec3 first = p.particles().front().position;
    float t = p.time();
    runSeconds(1);
    EXPECT_EQ(p.particleCount(), count);
    EXPECT_EQ(p.particles().front().position, first);
    EXPECT_EQ(p.time(), t);
    p.play();
    runSeconds(0.5);
    EXPECT_TRUE(p.isPlaying());
    // Another half second at 30 per second adds 15. A catch-up for the paused second would add 30
    // more.
    EXPECT_NEAR(p.particleCount(), count + 15, 1);
    EXPECT_NEAR(p.time(), t + 0.5f, 0.02f); // resumed, not restarted
}

TEST_F(RenderParticleTest, PausingAStoppedSystemLeavesItStoppedAndPlayStartsIt) {
    ParticleSystem& p = quiet();
    p.playOnAwake = false;
    frames(2);
    p.pause();
    EXPECT_TRUE(p.isStopped());
    p.play();
    EXPECT_TRUE(p.isPlaying());
}

TEST_F(RenderParticleTest, StopEndsEmissionAndLetsParticlesLiveOut) {
    ParticleSystem& p = quiet();
    p.emissionRate = 60;
    p.lifetime = {0.5f, 0.5f};
    runSeconds(1);
    int before = p.particleCount();
    // With 60 per second living 0.5 s, about 30 are alive at once. The check makes sure there are
    // enough to see some die and some remain one frame after the stop.
    ASSERT_GT(before, 20);
    p.stop();
    EXPECT_FALSE(p.isPlaying());
    frames(1);
    EXPECT_LT(p.particleCount(), before);
    EXPECT_GT(p.particleCount(), 0);
    runSeconds(0.6);
    EXPECT_EQ(p.particleCount(), 0);

    p.play();
    runSeconds(0.25);
    EXPECT_GT(p.particleCount(), 0);
    // With true, the living particles are removed at once, without waiting for a frame.
    p.stop(true);
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(RenderParticleTest, QualityLevelScalesEmission) {
    ParticleSystem& p = quiet();
    p.emissionRate = 100;
    p.bursts = {{0, 100}};
    Display::setQualityLevel(0);
    float density = Display::particleDensity();
    ASSERT_LT(density, 1);
    runSeconds(1);
    // One second at 100 plus a burst of 100 is 200 at full density, so both ways of emitting must
    // be scaled.
    EXPECT_NEAR(p.particleCount(), 200 * density, 2);
}

TEST_F(RenderParticleTest, GravityDragAndColourOverLife) {
    ParticleSystem& p = quiet();
    p.lifetime = {2, 2};
    p.gravityModifier = 1;
    p.startColor = {1, 0, 0, 1};
    p.endColor = {0, 0, 1, 0};
    p.endSizeScale = 3;
    p.size = {1, 1};
    p.emit(1);
    runSeconds(1);
    ASSERT_EQ(p.particleCount(), 1);
    const auto& q = p.particles().front();
    EXPECT_NEAR(q.velocity.y, -9.81f, 0.01f);
    // Free fall gives −4.905 after 1 s. Stepping at 1/60 s shifts that by about 0.08, which the
    // tolerance covers.
    EXPECT_NEAR(q.position.y, -0.5f * 9.81f, 0.15f);
    // At age 1 of 2 the particle is halfway: red fades from 1 to 0.5, and size goes from 1 towards
    // 3, giving 2.
    Vec4 c = p.colorOf(q);
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
    EXPECT_NEAR(c.a, 0.5f, 0.01f);
    EXPECT_NEAR(p.sizeOf(q), 2, 0.02f);

    ParticleSystem& slowed = quiet();
    slowed.drag = 0.5f;
    slowed.speed = {10, 10};
    slowed.spreadAngle = 0;
    slowed.emit(1);
    runSeconds(1);
    // Drag takes the share 0.5/60 off the speed each frame, so 60 frames leave 10 × 0.99167^60,
    // about 6.05.
    EXPECT_NEAR(slowed.particles().front().velocity.y, 10 * std::pow(1 - 0.5f / 60, 60), 0.05f);
}

TEST_F(RenderParticleTest, EmitsAlongTheRotatedAxisWithinItsSpread) {
    ParticleSystem& p = quiet();
    p.transform().setLocalEulerAngles({0, 90, 0});
    p.direction = {0, 0, 1}; // local forward, which the yaw turns to +X
    p.speed = {5, 5};
    p.spreadAngle = 0;
    p.emit(10);
    for (const auto& q : p.particles()) EXPECT_NEAR(glm::dot(glm::normalize(q.velocity), Vec3(1, 0, 0)), 1, 1e-5);

    p.clear();
    p.spreadAngle = 20;
    p.emit(200);
    float widest = 0;
    for (const auto& q : p.particles()) widest = std::max(widest, Math::angle(q.velocity, Vec3(1, 0, 0)));
    EXPECT_LE(widest, 20.01f);
    EXPECT_GT(widest, 10); // spread is used, not ignored
}

TEST_F(RenderParticleTest, TrailDropsParticlesByDistanceTravelled) {
    ParticleSystem& p = quiet();
    p.trail = true;
    p.trailSpacing = 0.5f;
    runSeconds(0.5);
    EXPECT_EQ(p.particleCount(), 0); // standing still leaves nothing
    for (int i = 1; i <= 60; ++i) {
        p.transform().localPosition = {i * (10.0f / 60), 0, 0};
        frames(1);
    }
    // Ten units at a spacing of 0.5 make 20 particles. The emitter moves about 0.167 a frame, so
    // one is due every third frame.
    EXPECT_NEAR(p.particleCount(), 20, 1);
    for (const auto& q : p.particles()) {
        float steps = q.position.x / 0.5f;
        EXPECT_NEAR(steps, std::round(steps), 1e-3); // evenly spaced along the path
        EXPECT_FLOAT_EQ(q.position.y, 0);
    }
}

TEST_F(RenderParticleTest, LocalSpaceParticlesMoveWithTheEmitter) {
    ParticleSystem& p = quiet();
    p.worldSpace = false;
    p.emit(3);
    // No frame runs between emitting and moving, so any change in world position comes from the
    // emitter's transform alone.
    p.transform().localPosition = {4, 0, 0};
    for (const auto& q : p.particles()) EXPECT_EQ(p.worldPosition(q), Vec3(4, 0, 0));

    ParticleSystem& w = quiet();
    w.emit(3);
    w.transform().localPosition = {4, 0, 0};
    for (const auto& q : w.particles()) EXPECT_EQ(w.worldPosition(q), Vec3(0, 0, 0));
}

TEST_F(RenderParticleTest, InactiveOrDisabledSystemsDoNotSimulate) {
    ParticleSystem& p = quiet();
    p.emissionRate = 60;
    frames(1);
    p.enabled = false;
    int before = p.particleCount();
    runSeconds(0.5);
    EXPECT_EQ(p.particleCount(), before);
    p.enabled = true;
    p.gameObject().setActive(false);
    runSeconds(0.5);
    EXPECT_EQ(p.particleCount(), before);
}

TEST_F(RenderParticleTest, EachParticleDiesAtItsOwnLifetimeInAnyOrder) {
    // Lifetimes from a range: a particle born later may die first.
    ParticleSystem& p = quiet();
    p.lifetime = {0.2f, 1.0f};
    frames(1);
    p.emit(10);
    // Six frames are 0.1 s, less than the shortest lifetime of 0.2 s, so the first batch is still
    // complete when the second joins it.
    frames(6);
    p.emit(10);
    std::vector<float> deaths;
    for (const auto& q : p.particles()) deaths.push_back(q.born + q.lifetime);
    const auto& first = p.particles().front();
    // Birth time plus age gives the system's current time. It is stored before any frame runs,
    // since the list that the reference points into changes as particles die.
    const float start = first.born + p.ageOf(first);
    for (int f = 1; f <= 70; ++f) {
        frames(1);
        const float now = start + f / 60.0f;
        auto aliveAfter = [&](float t) { return std::count_if(deaths.begin(), deaths.end(), [&](float d) { return d > t; }); };
        // The count must lie between the particles due to outlive now + 1 ms and those due to
        // outlive now − 1 ms, so a death that falls right on a frame may round either way.
        EXPECT_LE(p.particleCount(), aliveAfter(now - 1e-3f)) << "frame " << f;
        EXPECT_GE(p.particleCount(), aliveAfter(now + 1e-3f)) << "frame " << f;
        for (const auto& q : p.particles()) EXPECT_LT(p.ageOf(q), q.lifetime);
    }
    EXPECT_EQ(p.particleCount(), 0);
}
