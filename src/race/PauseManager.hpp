#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "race/RacePage.hpp"

/// The race pause toggle on "PauseManager": each call of PauseGame flips the pause of the
/// countdown, the race manager, every car and bot, every chase camera, the particle
/// effects and the lap counter; the state lives in each component's own flag. The pause
/// page's actions go through here too, and so does every way out of the race scene.
class Menu_Manager;

class PauseManager : public Component {
public:
    /// Build index of the menu scene.
    static constexpr int MenuScene = 1;

    void onFrame() override;

    void PauseGame();
    /// True between a PauseGame that paused and the one that released.
    bool paused() const { return paused_; }
    /// Releases the pause and shows again the page the pause page covered.
    void Resume();
    /// Races the track again: loads the active scene anew.
    void Restart();
    /// Leaves the race for the menu scene.
    void BackToMenu();

private:
    /// Before any scene is left, so nothing the race held carries over into the next one.
    void release();
    /// The page manager on "Canvas_MainMenu", or nullptr.
    Menu_Manager* pages();
    Ref<Menu_Manager> pages_;
    bool paused_ = false;
    /// The race overlay, or a result page when the pause came over one.
    int coveredPage_ = RacePage::Race;
};
