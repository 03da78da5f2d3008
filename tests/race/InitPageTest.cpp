/*
 * Checks the start page's two jobs: it moves on to the next scene after about two seconds, and
 * empties the stored preferences when told to.
 */
#include "data/PrefKeys.hpp"
#include "platform/system/Prefs.hpp"
#include "race/InitPage.hpp"
#include "support/EngineFixture.hpp"

namespace {
class InitPageTest : public EngineFixture {
protected:
    void buildList(bool force) {
        Prefs::openInMemory();
        Prefs::setString("PP_1_Desktop_Left", "LeftArrow");
        // Scenes are numbered in the order they are added, so Splash is 0 and Menu is 1.
        engine.scenes().add("Splash", [force](Scene& s) {
            s.create("InitPage").add<InitPage>()->ForceKeystoreInitialization = force;
        });
        engine.scenes().add("Menu", [](Scene& s) { s.create("MenuRoot"); });
        engine.scenes().loadNow(0);
    }
};
} // namespace

TEST_F(InitPageTest, LoadsSceneOneAfterTheWait) {
    buildList(false);
    runSeconds(1.9);
    EXPECT_EQ(scene().name(), "Splash");
    runSeconds(0.2);
    EXPECT_EQ(scene().name(), "Menu");
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::getInt(PrefKeys::WeAreOnTrack, -1), 0);
    EXPECT_TRUE(Prefs::hasKey("PP_1_Desktop_Left"));
}

TEST_F(InitPageTest, ForcedInitialisationStartsWithAnEmptyStore) {
    buildList(true);
    // No frame has run yet, so the store is emptied while the scene loads.
    EXPECT_FALSE(Prefs::hasKey("PP_1_Desktop_Left"));
}
