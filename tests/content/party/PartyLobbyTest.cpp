#include <gtest/gtest.h>
#include <stdexcept>
#include "ads/ReklamScript.hpp"
#include "content/party/PartyScenes.hpp"
#include "data/PrefKeys.hpp"
#include "party/flow/PartySceneList.hpp"
#include "party/flow/menucontrol.hpp"
#include "platform/ads/AdsBanner.hpp"
#include "platform/ads/AdsNetwork.hpp"
#include "platform/core/Random.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "support/EngineFixture.hpp"

namespace {
/// The party scenes after a first scene that makes the ad manager, as the game has them;
/// the party levels not made yet are empty stand-ins.
class PartyLobbyTest : public EngineFixture {
protected:
    PartyLobbyTest() {
        Prefs::openInMemory();
        ads.setLatency(1.0);
        ads.setFailRate(0);
        engine.scenes().add("FirstScene", [](Scene& s) { s.create("ReklamScript").add<ReklamScript>(); });
        registerPartyScenes(engine.scenes());
        for (const char* name : PartySceneList::names)
            if (engine.scenes().indexOf(name) < 0) engine.scenes().add(name, [](Scene&) {});
    }
    /// The first scene, then a second and more for the ad loads.
    void launch() {
        engine.scenes().loadNow(0);
        runSeconds(1.1);
    }
    void enterLobby() {
        PartySceneList::load(PartySceneList::Lobby);
        frames(2);
        ASSERT_EQ(scene().name(), "PartyLobby");
    }
    /// The lobby's widget at `path` below its canvas, shown or not.
    GameObject& widget(const std::string& path) {
        Transform* t = scene().find("Canvas_Lobby")->transform.find(path);
        if (!t) throw std::runtime_error("no " + path);
        return t->gameObject();
    }
    void press(const std::string& path) {
        ASSERT_TRUE(widget(path).activeInHierarchy()) << path;
        widget(path).get<Button>()->press();
        frames(1);
    }
    bool bannerShown() const { return !ads.visibleBanners().empty(); }
    AdsNetwork& ads = AdsNetwork::get();
};
} // namespace

TEST_F(PartyLobbyTest, TheBannerShowsInTheLobbyAndGoesWhenTheLevelOpens) {
    launch();
    EXPECT_FALSE(bannerShown()) << "loaded, and hidden until asked for";
    enterLobby();
    EXPECT_TRUE(bannerShown());

    Random::seed(3);
    press("MenuPanel/Btn_P2");
    ASSERT_TRUE(widget("LevelPanel/PanelBut2").activeInHierarchy());
    press("LevelPanel/PanelBut1/Btn_Play");
    EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyPlayers), 2);
    const Text& counter = *widget("PopulatePanel/Counter").get<Text>();
    EXPECT_EQ(counter.text, "0/11");
    ASSERT_TRUE(engine.runUntil([&] { return scene().name() != "PartyLobby"; }, 60 * 20));
    const std::string level = scene().name();
    EXPECT_TRUE(level == "HexagonFloor" || level == "BallZone" || level == "LuckyDoors") << level;
    EXPECT_FALSE(bannerShown());
}

TEST_F(PartyLobbyTest, ABannerThatFailedToLoadIsAskedForAgainByTheLobbyAndLeavingHidesIt) {
    ads.setFailRate(1);
    launch();
    ASSERT_TRUE(ReklamScript::instance);
    EXPECT_FALSE(ReklamScript::instance->bannerReklam);
    ads.setFailRate(0);
    enterLobby(); // the lobby's request loads a banner at once, not at the retry
    runSeconds(1.1);
    EXPECT_TRUE(bannerShown());
    runSeconds(31); // past the failed load's retry, which the lobby's load has replaced
    EXPECT_TRUE(bannerShown());
    press("MenuPanel/Btn_Back");
    EXPECT_EQ(scene().name(), "PartyMenu");
    EXPECT_FALSE(bannerShown());
}

TEST_F(PartyLobbyTest, ErasingAllDataAsksFirst) {
    Prefs::setInt(PrefKeys::HowManyGold, 5);
    launch();
    enterLobby();
    press("MenuPanel/Btn_EraseAll");
    EXPECT_FALSE(widget("MenuPanel").activeSelf());
    press("ConfirmPanel/Btn_Keep");
    EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyGold), 5);
    press("MenuPanel/Btn_EraseAll");
    press("ConfirmPanel/Btn_Erase");
    EXPECT_FALSE(Prefs::hasKey(PrefKeys::HowManyGold));
    EXPECT_TRUE(widget("MenuPanel").activeSelf());
}
