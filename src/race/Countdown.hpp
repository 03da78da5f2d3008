#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class AudioClip;
class AudioSource;
class Game_Manager;
class Text;

/// The start countdown on "Game_Manager": one text (and sound) per second, and on the
/// last entry the race starts.
class Countdown : public Component {
public:
    /// While set the countdown stands still.
    bool b_Pause = false;
    /// Set by the race manager once the set-up is done; the countdown runs only then.
    bool b_ActivateCountdown = false;
    /// Seconds left; the number of entries of list_Txt when the countdown starts.
    float Timer = 0;
    /// The second shown last, as text.
    std::string LastTimer;
    Ref<Text> txt_Countdown;
    /// Shown in order, one second apart (e.g. "3", "2", "1", "GO!").
    std::vector<std::string> list_Txt;
    /// One clip per entry of list_Txt; an entry may be empty.
    std::vector<std::shared_ptr<const AudioClip>> list_Audio;
    Ref<AudioSource> _audio;
    Ref<Game_Manager> gameManager;

    void onStart() override;
    void onFrame() override;

    void Pause();
    /// One countdown step (run every frame).
    void F_Countdown();

private:
    void show(int entry);
    void startRace();
    bool raceStarted_ = false;
    bool ended_ = false;
};
