/*
 * Steps the greeting along its timeline, with a two-state animator and a sound that does not start
 * by itself. The checks fall at 0.95, 1.05, 1.45 and 1.55 s.
 */
#include "party/flow/soundmanager.hpp"
#include "party/flow/PartyFlowFixture.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"

namespace {
class soundmanagerTest : public PartyFlowFixture {};
} // namespace

TEST_F(soundmanagerTest, TheCharacterRaisesItsHandAfterASecondAndSaysHelloHalfASecondLater) {
    GameObject& g = object("soundmanager");
    Animator& character = *g.add<Animator>();
    character.states = {{"Idle", {}, 1}, {"HandRaising", {}, 1}};
    // Idle is left through the handraising trigger alone, so reaching HandRaising shows that the
    // script fired it.
    character.transitions = {{"Idle", "HandRaising", "handraising", "", true}};
    AudioSource& hello = *g.add<AudioSource>();
    hello.clip = AudioClip::jingle();
    hello.playOnAwake = false;
    soundmanager& s = *g.add<soundmanager>();
    s.playeranimator = &character;
    s.hellosound = &hello;
    runSeconds(0.95);
    EXPECT_EQ(character.currentState(), "Idle");
    runSeconds(0.1);
    EXPECT_EQ(character.currentState(), "HandRaising");
    runSeconds(0.4);
    EXPECT_FALSE(hello.isPlaying());
    runSeconds(0.1);
    EXPECT_TRUE(hello.isPlaying());
}
