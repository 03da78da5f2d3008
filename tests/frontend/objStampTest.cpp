/*
 * Runs the stamp animation frame by frame and checks its image, sound, scale and end flag.
 * AP_LogoAnimation starts it, runSeconds lets time pass, and VKZ_CheckIfAnimationEnded tells
 * whether it is over. The timing checks rest on kSettle, the length of the shrink at 0.5 units a
 * second, about 11.31 seconds.
 */
#include <cmath>
#include "frontend/objStamp.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "support/EngineFixture.hpp"
#include "support/ExpectVec.hpp"

namespace {
/// A stamp resting at (1, 1, 1) whose image the scene switched off, with its thud.
class objStampTest : public EngineFixture {
protected:
    objStampTest() {
        image = &UiBuilder::image(UiBuilder::canvas(scene(), "Canvas").transform, "Stamp");
        image->enabled = false;
        source = image->gameObject().add<AudioSource>();
        source->playOnAwake = false;
        stamp = image->gameObject().add<objStamp>();
        stamp->_Source = source;
        stamp->a_Boom = AudioClip::stamp();
        frames(1);
    }
    Vec3 scale() const { return stamp->transform().localScale; }

    Image* image = nullptr;
    AudioSource* source = nullptr;
    objStamp* stamp = nullptr;
};

// The shrink runs along the straight line in scale space: from (5, 5, 1) to (1, 1, 1) is 4√2.
const double kSettle = 4 * std::sqrt(2.0) / 0.5;
} // namespace

TEST_F(objStampTest, LandsEnlargedWithTheThudAndSettlesAlongTheStraightLine) {
    stamp->AP_LogoAnimation();
    EXPECT_TRUE(image->enabled);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, AudioClip::stamp());
    // The first shrink step is taken in the frame it lands.
    expectNear(scale(), Vec3(5, 5, 1) - Vec3(1, 1, 0) * (0.5f / 60 / std::sqrt(2.0f)), 1e-5f);
    // At about 11.21 seconds some 0.035 is left on x and y, and by 11.36 the scale is exactly at
    // rest.
    runSeconds(kSettle - 0.1);
    EXPECT_FALSE(stamp->VKZ_CheckIfAnimationEnded());
    EXPECT_GT(scale().x, 1.0f);
    runSeconds(0.15);
    EXPECT_TRUE(stamp->VKZ_CheckIfAnimationEnded());
    EXPECT_EQ(scale(), Vec3(1, 1, 1));
}

TEST_F(objStampTest, WaitingStampPausesBeforeLandingAndAfterSettling) {
    stamp->b_WaitBeforMoving = true;
    stamp->a_Boom = nullptr; // the thud needs both the clip and the source
    stamp->AP_LogoAnimation();
    // The landing falls between 0.2 and 0.3 seconds after the start.
    runSeconds(0.2);
    EXPECT_EQ(scale(), Vec3(1, 1, 1));
    EXPECT_FALSE(image->enabled);
    runSeconds(0.1);
    EXPECT_TRUE(image->enabled);
    EXPECT_GT(scale().x, 4.9f);
    EXPECT_FALSE(source->isPlaying());
    // Settling ends 11.51 to 11.61 seconds after the start. This check comes at 12.41, within the
    // further second of waiting, and the next at 12.71, after it.
    runSeconds(kSettle + 0.8);
    EXPECT_EQ(scale(), Vec3(1, 1, 1));
    EXPECT_FALSE(stamp->VKZ_CheckIfAnimationEnded()) << "the second after settling";
    runSeconds(0.3);
    EXPECT_TRUE(stamp->VKZ_CheckIfAnimationEnded());
}

TEST_F(objStampTest, ASecondStartWhileShrinkingSettlesBothAtThatMomentsScale) {
    stamp->AP_LogoAnimation();
    // Four seconds of shrinking cover 2 units, or 1.41 on each of x and y, so the scale is near
    // 3.59. The second start settles there instead of at 1.
    runSeconds(4);
    const Vec3 then = scale();
    stamp->AP_LogoAnimation();
    runSeconds(kSettle);
    EXPECT_EQ(scale(), then);
    EXPECT_TRUE(stamp->VKZ_CheckIfAnimationEnded());
    stamp->AP_LogoAnimation();
    EXPECT_TRUE(stamp->VKZ_CheckIfAnimationEnded()) << "never cleared";
}
