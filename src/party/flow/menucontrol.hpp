#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Animation;
class AudioSource;
class GameObject;
class RandomSceneManager;
class SimpleRotation;
class Text;

/// The party lobby: one or two players, a counter of joining players that fills at random
/// intervals, then a random party level. It also shows the ad banner while the lobby is
/// up, switches all sound, opens the privacy policy and erases the stored data.
class menucontrol : public Component {
public:
    Ref<Animation> cam1anim;             ///< played when the two-player game starts
    Ref<Animation> carselectionanim;     ///< played when a player count is chosen
    Ref<Animation> carselectionbackanim; ///< played by the back button
    Ref<RandomSceneManager> randomscenescript;
    Ref<GameObject> panelbut1, panelbut2; ///< play-button panels of player 1 and player 2
    Ref<GameObject> loadingpanel;
    Ref<GameObject> cam1, cam2; ///< the views of player 1 and player 2
    Ref<GameObject> backbut;
    Ref<GameObject> txtplayer, imageplayer;
    /// The swings of player 1 and player 2, set going when play is pressed.
    Ref<SimpleRotation> simplerotscript1, simplerotscript2;
    Ref<AudioSource> populatesound; ///< tick of each counter step
    Ref<GameObject> canvasparticle; ///< effect layer while the counter runs
    /// Bounds of the random wait between two counter steps (s).
    float waitmin = 0.3f, waitmax = 1.2f;
    /// Counter steps: it shows 0/(n-1) … (n-1)/(n-1).
    int populatetop = 12;
    Ref<Text> populatetext;
    Ref<GameObject> menupanel, populatepanel, levelpanel, skinpanel;
    /// Set in the scene: the counter starts by itself.
    bool populatebool = false;

    /// Shows the banner while the lobby is up.
    void onStart() override;
    void onFrame() override;
    /// Leaving the lobby, by a level or any other way, takes the banner down.
    void onDestroy() override;

    void p1();
    void p2();
    void backbutton();
    /// Play for one or for two: the level reads the count under "HowManyPlayers".
    void playfunc1();
    void playfunc2();
    void populate();
    void backfromlevelmenu();
    void waitsoundon();
    void waitsoundoff();
    void privacy_button();
    void resetfunc();
    void deletedata();
    void bannerkapat();

    /// The waiting sequence: the counter, the loading panel, then the level.
    Routine beklepopulate();

private:
    /// Starts the waiting sequence unless it runs already (once started it leads to the level).
    void startWaiting();
    void showCount(int i, int last);
};
