/*
 * Walks the game's registered scenes from the main menu to the party intro and menu and back,
 * pressing the real buttons and checking what each scene shows or leaves behind. The fixture
 * starts at scene 0 with empty in-memory preferences; press() and waitFor() then step the engine
 * until the next state can be checked.
 */
#include <gtest/gtest.h>
#include "ads/ReklamScript.hpp"
#include "content/GameScenes.hpp"
#include "data/PrefKeys.hpp"
#include "frontend/StoreNotice.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"

namespace {
/// The game's own build list, from the race game's hub into the party game and back.
class PartyFlowTest : public EngineFixture {
protected:
    PartyFlowTest() {
        Prefs::openInMemory();
        registerGameScenes(engine.scenes());
        engine.scenes().loadNow(0);
    }
    // The audio pause is global and outlives the engine, so it is lifted here for the tests that
    // follow.
    ~PartyFlowTest() override { Audio::setPaused(false); }
    void press(const std::string& name) {
        GameObject* g = scene().find(name);
        // A fatal assertion in this helper returns from the helper only, before the null object is
        // used.
        ASSERT_NE(g, nullptr) << name << " in " << scene().name();
        g->get<Button>()->press();
        frames(2);
    }
    void waitFor(const std::string& sceneName) {
        ASSERT_TRUE(engine.runUntil([&] { return scene().name() == sceneName; }, 600)) << sceneName;
        frames(2);
    }
};
} // namespace

TEST_F(PartyFlowTest, FromTheHubToThePartyMenuAndBackWithTheSoundOn) {
    Prefs::setInt(PrefKeys::HowManyGold, 37);
    waitFor(GameScenes::MainMenu);
    press("Btn_Party");
    waitFor("PartyIntro");
    EXPECT_EQ(scene().findAll<StoreNotice>().size(), 1u) << "the first scene's strip, not a second";
    press("Btn_Start");
    // The button does not switch scenes at once: after press() has run its two frames the intro is
    // still up.
    EXPECT_EQ(scene().name(), "PartyIntro");
    waitFor("PartyMenu");
    EXPECT_EQ(scene().find("GoldText")->get<Text>()->text, "37");
    press("Btn_Sound");
    EXPECT_TRUE(Audio::paused());
    press("Btn_Back");
    waitFor(GameScenes::MainMenu);
    EXPECT_FALSE(Audio::paused());
    // The default of 1 would show if nothing had been stored, so 0 proves that the switch was
    // saved although the audio plays again.
    EXPECT_EQ(Prefs::getInt(PrefKeys::sound, 1), 0) << "the party menu's switch stays as it was left";
}

TEST_F(PartyFlowTest, ARunThatStartsAtThePartyIntroHasTheAdManagerAndTheStoreStrip) {
    engine.scenes().loadNow(engine.scenes().indexOf("PartyIntro"));
    frames(1);
    EXPECT_TRUE(ReklamScript::instance);
    EXPECT_EQ(scene().findAll<StoreNotice>().size(), 1u);
}
