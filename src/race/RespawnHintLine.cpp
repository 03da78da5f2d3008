/*
 * Rebuilds the line every frame for player 1, adding player 2 when humanCar finds one, and touches
 * the label only when the words differ.
 */
#include "race/RespawnHintLine.hpp"
#include <vector>
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/PlayerCues.hpp"
#include "race/RespawnHint.hpp"

void RespawnHintLine::onFrame() {
    if (!text) return;
    std::vector<int> players{1};
    if (PlayerCues::humanCar(gameObject().scene(), 2)) players.push_back(2);
    std::string words = RespawnHint::line(players);
    if (text->text != words) text->text = std::move(words);
}
