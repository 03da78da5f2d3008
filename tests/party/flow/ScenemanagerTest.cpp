/*
 * Checks the menu's sound switch and play button. The sound state lives in three places, the
 * stored preference, the process-wide audio pause and the picture on the button, and the tests
 * follow how they are brought into line at start and after a press. The picture changes later than
 * the other two.
 */
#include "party/flow/Scenemanager.hpp"
#include <memory>
#include "data/PrefKeys.hpp"
#include "party/flow/PartyFlowFixture.hpp"
#include "platform/core/Texture.hpp"
#include "platform/ui/widgets/Image.hpp"

namespace {
class ScenemanagerTest : public PartyFlowFixture {
protected:
    Scenemanager& menu() {
        GameObject& g = object("Scenemanager");
        Scenemanager& s = *g.add<Scenemanager>();
        s.soundimage = g.add<Image>();
        s.soundon = on;
        s.soundoff = off;
        // The first frame starts the component, so the image and both pictures have to be assigned
        // before it.
        frames(1);
        return s;
    }
    // Two separate textures; the tests compare the pointers, not the pixels.
    std::shared_ptr<Texture> on = Texture::checker(4, 2, {1, 1, 1, 1}, {0, 0, 0, 1});
    std::shared_ptr<Texture> off = Texture::checker(4, 2, {0, 0, 0, 1}, {1, 1, 1, 1});
};
} // namespace

TEST_F(ScenemanagerTest, TheStoredStateIsPutInForceAtStart) {
    const struct {
        int stored; ///< -1: no key
        bool paused;
        bool shownOn, shownOff;
    } cases[] = {{-1, false, true, false}, {1, false, true, false}, {0, true, false, true}, {5, true, false, false}};
    for (const auto& c : cases) {
        Prefs::deleteAll();
        // With -1 the key stays absent, which must act like a stored 1: sound on.
        if (c.stored >= 0) Prefs::setInt(PrefKeys::sound, c.stored);
        // An unknown value changes nothing: the pause stays as the last case left it.
        Audio::setPaused(c.stored == 5);
        Scenemanager& s = menu();
        EXPECT_EQ(Audio::paused(), c.paused) << c.stored;
        EXPECT_EQ(s.soundimage->sprite == on, c.shownOn) << c.stored;
        EXPECT_EQ(s.soundimage->sprite == off, c.shownOff) << c.stored;
    }
}

TEST_F(ScenemanagerTest, ThePressIsStoredAtOnceAndShownAMomentLater) {
    Scenemanager& s = menu();
    s.sound();
    EXPECT_TRUE(Audio::paused());
    EXPECT_EQ(Prefs::getInt(PrefKeys::sound, 1), 0);
    // The switch decides by the picture shown, not by the stored value, so a second press within
    // the delay stores 0 again instead of turning the sound back on.
    s.sound(); // within the delay: still the "on" picture, so still off
    EXPECT_EQ(Prefs::getInt(PrefKeys::sound, 1), 0);
    EXPECT_EQ(s.soundimage->sprite, on);
    runSeconds(0.15);
    EXPECT_EQ(s.soundimage->sprite, off);
    s.sound();
    EXPECT_FALSE(Audio::paused());
    // The default given here is the opposite of the expected value, so a missing key could not
    // pass.
    EXPECT_EQ(Prefs::getInt(PrefKeys::sound, 0), 1);
    runSeconds(0.15);
    EXPECT_EQ(s.soundimage->sprite, on);
}

TEST_F(ScenemanagerTest, PlayOpensTheLobby) {
    menu().PlayButton();
    // The press only asks for the scene; the next frame opens it.
    frames(1);
    EXPECT_EQ(scene().name(), "PartyLobby");
}
