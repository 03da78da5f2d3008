/*
 * Writes the lap counter's standings into a text widget, rebuilding the whole board each frame, so
 * a change in ranking shows without any notification.
 */
#include "race/RaceResultPlaceholder.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/LapCounter.hpp"

void RaceResultPlaceholder::onStart() {
    if (!lapCounter)
        if (GameObject* line = gameObject().scene().find("StartLine_lapCounter")) lapCounter = line->get<LapCounter>();
}

void RaceResultPlaceholder::onFrame() {
    if (txt_Board) txt_Board->text = boardText();
}

std::string RaceResultPlaceholder::boardText() const {
    // Without a lap counter the board is blank.
    if (!lapCounter) return {};
    std::string out;
    for (const RaceStanding& s : lapCounter->standings()) {
        // Position 0 means the car has not been ranked yet and prints as "-".
        const std::string place = s.position > 0 ? std::to_string(s.position) : "-";
        const std::string who = s.bot ? "Bot" : "Player " + std::to_string(s.playerNumber);
        const std::string time = s.time ? LapCounter::raceTimeText(*s.time) : "--";
        out += place + ". " + s.name + "  " + who + "  " + time + "\n";
    }
    return out;
}
