/*
 * Builds a finish volume with its panels and ten cars, and checks which ending FinishManager picks
 * from the order in which the cars enter. Reaching the volume is a loss for a player: one player
 * wins only when nine bots arrive first, and with two players the first of them to arrive loses.
 * Each test calls level, then started to let the search for the cars pass, then arrive, which
 * hands the colliders to onTriggerEnter without any driving. The result is read from the outcome,
 * the panels, the stored gold and the finish order.
 */
#include <gtest/gtest.h>
#include "ads/ReklamScript.hpp"
#include "data/PrefKeys.hpp"
#include "party/FinishManager.hpp"
#include "party/PartyFixture.hpp"
#include "platform/ads/AdsInterstitial.hpp"
#include "platform/ads/AdsNetwork.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
class FinishManagerTest : public PartyFixture {
protected:
    /// The volume with its panels, for `players` stored players, after its 1 s look for the cars.
    void level(int players) {
        Prefs::setInt(PrefKeys::HowManyPlayers, players);
        // The batch lasts until level returns, so the volume, its panels and the cars are all
        // created within it.
        Scene::Batch batch(scene());
        GameObject& volume = object("Finish");
        colliderset = volume.add<BoxCollider>();
        colliderset->isTrigger = true;
        finish = volume.add<FinishManager>();
        finish->colliderset = colliderset;
        // Each member gets its own panel, hidden at first, so a panel found active was shown by
        // the ending.
        for (GameObject** panel : {&finishpanel, &eliminepanel, &player1won, &player2won, &goldwinset, &goldloseset}) {
            *panel = &object("Panel");
            (*panel)->setActive(false);
        }
        butonset = &object("Buttons");
        butonset->setActive(false);
        finish->finishpanel = finishpanel;
        finish->eliminepanel = eliminepanel;
        finish->player1won = player1won;
        finish->player2won = player2won;
        finish->goldwinset = goldwinset;
        finish->goldloseset = goldloseset;
        finish->butonset = butonset;
        finish->finishgoldtext = object("WinGold").add<Text>();
        finish->losergoldtext = object("LoseGold").add<Text>();
        player1 = car(1, false);
        player1.controller->goldint = 0;
        // Car 2 is a bot in a one-player level and the second player's car otherwise.
        second = car(2, players == 1);
        for (int n = 3; n <= 10; ++n) bots.push_back(car(n, true));
        // Put in front so the bots stay in car order: with one player bots[k] is car k + 2, nine
        // in all. With two players the list starts at car 3 and holds eight.
        if (players == 1) bots.insert(bots.begin(), second);
    }
    void started() {
        frames(1);
        // The cars' own start resets their gold; the level's tiles pay it afterwards.
        player1.controller->goldint = 7;
        runSeconds(1.1);
    }
    void arrive(const Car& c) {
        // A car enters once per collider, so each arrival also checks that one car is not counted
        // several times.
        for (Collider* collider : c.colliders) finish->onTriggerEnter(*collider);
    }

    FinishManager* finish = nullptr;
    Collider* colliderset = nullptr;
    GameObject *finishpanel, *eliminepanel, *player1won, *player2won, *goldwinset, *goldloseset, *butonset;
    Car player1{}, second{};
    std::vector<Car> bots;
};
} // namespace

TEST_F(FinishManagerTest, OnePlayerWinsWhenNineBotsArriveFirst) {
    level(1);
    started();
    ASSERT_EQ(finish->carplayer.get(), player1.controller);
    EXPECT_TRUE(butonset->activeSelf());
    for (int k = 0; k < 8; ++k) arrive(bots[k]);
    arrive(bots[0]); // a car back in the volume is not a new arrival
    // Nine arrivals were sent, but bots[0] came twice, so eight cars count.
    EXPECT_EQ(finish->qualifiedint, 8);
    EXPECT_FALSE(finishpanel->activeSelf()) << "the eighth bot does not end the level";

    arrive(bots[8]);
    EXPECT_TRUE(finishpanel->activeSelf());
    EXPECT_EQ(finish->outcome, "win");
    EXPECT_EQ(finish->finishgoldtext->text, "7");
    EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyGold), 7);
    EXPECT_FALSE(butonset->activeSelf());
    EXPECT_FALSE(colliderset->enabled);
    EXPECT_TRUE(bots[8].controller->raceIsFinished) << "an arrived car stops";

    arrive(player1);
    EXPECT_FALSE(eliminepanel->activeSelf()) << "nothing changes after the ending";
    EXPECT_FALSE(colliderset->enabled) << "flipped once, at the ending";
    // Holds car numbers in order of arrival. Player 1 came after the ending and is not added.
    EXPECT_EQ(finish->finishOrder, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(FinishManagerTest, OnePlayerReachingTheVolumeFirstIsEliminatedWithTheGoldStored) {
    level(1);
    started();
    for (int k = 0; k < 3; ++k) arrive(bots[k]);
    arrive(player1);
    EXPECT_TRUE(eliminepanel->activeSelf());
    EXPECT_FALSE(finishpanel->activeSelf());
    EXPECT_EQ(finish->outcome, "eliminated");
    EXPECT_EQ(finish->losergoldtext->text, "7");
    EXPECT_EQ(Prefs::getInt(PrefKeys::HowManyGold), 7);
    // With the first three this makes nine bots, the number that would have won had the player
    // stayed out.
    for (int k = 3; k < 9; ++k) arrive(bots[k]);
    EXPECT_FALSE(finishpanel->activeSelf()) << "late bots do not turn the loss into a win";
}

TEST_F(FinishManagerTest, TwoPlayersTheFirstToArriveLosesAndBotsDoNotCount) {
    struct Case {
        int arriving;
        const char* outcome;
    };
    for (const Case c : {Case{2, "player1won"}, Case{1, "player2won"}}) {
        SCOPED_TRACE(c.outcome);
        // Each case gets a new empty scene. The bots list is cleared with it, because level
        // appends and the old entries belong to the previous scene's cars.
        engine.scenes().loadNow(engine.scenes().add("Level" + std::to_string(c.arriving), [](Scene&) {}));
        bots.clear();
        level(2);
        started();
        // Deleted after the start, so a key found at the end could only come from the arrivals.
        Prefs::deleteKey(PrefKeys::HowManyGold);
        for (const Car& bot : bots) arrive(bot);
        EXPECT_FALSE(finishpanel->activeSelf());
        arrive(c.arriving == 1 ? player1 : second);
        EXPECT_TRUE(finishpanel->activeSelf());
        EXPECT_EQ(finish->outcome, c.outcome);
        EXPECT_EQ(player1won->activeSelf(), c.arriving == 2);
        EXPECT_EQ(player2won->activeSelf(), c.arriving == 1);
        EXPECT_FALSE(goldwinset->activeSelf());
        EXPECT_FALSE(Prefs::hasKey(PrefKeys::HowManyGold)) << "two players collect no gold";
    }
}

TEST_F(FinishManagerTest, AnUnknownPlayerCountIgnoresEveryCar) {
    // Zero players matches neither the one-player nor the two-player rules, so arrivals are not
    // even recorded.
    level(0);
    started();
    arrive(player1);
    for (const Car& bot : bots) arrive(bot);
    EXPECT_TRUE(finish->outcome.empty());
    EXPECT_TRUE(finish->finishOrder.empty());
}

TEST_F(FinishManagerTest, OnlyAOnePlayerEndingAsksForAnInterstitial) {
    AdsNetwork& ads = AdsNetwork::get();
    // The ad needs 0.5 s to load and cannot fail, so it is ready after the 1.1 s that started
    // runs.
    ads.setLatency(0.5);
    ads.setFailRate(0);
    // Two players go first, while no ad has been shown; the one-player ending leaves one showing.
    for (int players : {2, 1}) {
        SCOPED_TRACE(players);
        engine.scenes().loadNow(engine.scenes().add("Level" + std::to_string(players), [](Scene&) {}));
        bots.clear();
        ReklamScript* ads_manager = ReklamScript::instance.get();
        if (!ads_manager) ads_manager = object("ReklamScript").add<ReklamScript>();
        level(players);
        started();
        ASSERT_TRUE(ReklamScript::InterstitialHazirMi());
        // Player 1's arrival ends the level in both modes, so only the player count decides
        // whether an ad appears.
        arrive(player1);
        frames(2);
        EXPECT_EQ(ads.showing(), players == 1 ? ads_manager->interstitialReklam.get() : nullptr);
    }
}
