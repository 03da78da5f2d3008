#pragma once
#include <string>
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class CarAI;
class CarController;
class Collider;
class GameObject;
class Text;

/// The finish volume of a party car level. One player: reaching it eliminates the
/// player, nine bots reaching it first make the player win. Two players: the first of
/// them to reach it loses. The ending shows its panel with the gold, stores the gold
/// under "HowManyGold" and, for one player, asks for an interstitial.
class FinishManager : public Component {
public:
    /// Bots that must arrive before the player for a one-player win.
    static constexpr int kBotsToWin = 9;

    int whatplayer = 0; ///< human players, read at start
    Ref<Text> finishgoldtext;
    Ref<Text> losergoldtext;
    int finalgoldint = 0;  ///< gold of player 1 at the end
    int qualifiedint = 0;  ///< bots that reached the volume
    Ref<GameObject> finishpanel;
    Ref<GameObject> eliminepanel;
    Ref<GameObject> player1won, player2won;
    Ref<GameObject> butonset;
    Ref<GameObject> goldwinset, goldloseset;
    Ref<Collider> colliderset;
    Ref<CarAI> caraiscript;
    Ref<CarController> carcontroller;
    Ref<CarController> carplayer;
    std::vector<Ref<GameObject>> arrCars;

    /// Player numbers in the order their cars reached the volume.
    std::vector<int> finishOrder;
    /// "win", "eliminated", "player1won" or "player2won" once the level has ended; empty before.
    std::string outcome;

    void onStart() override;
    /// Finds the cars and player 1's among them.
    void beklecar();
    void onTriggerEnter(Collider& other) override;

private:
    void onePlayerEnd(const std::string& result, const Ref<Text>& goldText, const Ref<GameObject>& panel);
    void endLevel(const Ref<GameObject>& panel);
};
