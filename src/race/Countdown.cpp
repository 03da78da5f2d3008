#include "race/Countdown.hpp"
#include <cmath>
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Game_Manager.hpp"

void Countdown::onStart() {
    Timer = static_cast<float>(list_Txt.size());
    _audio = gameObject().get<AudioSource>();
    if (!gameManager)
        if (GameObject* gm = gameObject().scene().find("Game_Manager")) gameManager = gm->get<Game_Manager>();
}

void Countdown::onFrame() { F_Countdown(); }

void Countdown::F_Countdown() {
    if (b_Pause || !b_ActivateCountdown) return;
    if (Timer <= 0) {
        // Time can run out exactly at zero, a step before it would turn negative and
        // clear the text, so the end is settled here once.
        if (!ended_) {
            ended_ = true;
            if (txt_Countdown) txt_Countdown->text.clear();
            startRace();
        }
        return;
    }
    Timer -= Time::frame();
    const int second = static_cast<int>(std::floor(std::fmod(Timer, 60.0f)));
    const std::string s = std::to_string(second);
    if (s != LastTimer) {
        if (Timer >= 0)
            show(static_cast<int>(list_Txt.size()) - second - 1);
        else if (txt_Countdown)
            txt_Countdown->text.clear();
    }
    LastTimer = s;
    // A long frame can jump over the second of the last entry (or straight below zero),
    // so the start hangs on having passed it rather than on showing it.
    if (Timer < 1) startRace();
}

void Countdown::startRace() {
    if (raceStarted_ || !gameManager) return;
    raceStarted_ = true;
    gameManager->RaceStart();
}

void Countdown::show(int entry) {
    if (entry < 0 || entry >= static_cast<int>(list_Txt.size())) return;
    if (txt_Countdown) txt_Countdown->text = list_Txt[entry];
    if (_audio && entry < static_cast<int>(list_Audio.size()) && list_Audio[entry]) {
        _audio->clip = list_Audio[entry];
        _audio->play();
    }
}

void Countdown::Pause() {
    if (!b_Pause) {
        if (_audio) _audio->pause();
        b_Pause = true;
    } else {
        b_Pause = false;
        if (_audio) _audio->unPause();
    }
}
