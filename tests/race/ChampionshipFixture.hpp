/*
 * Gives championship tests an in-memory store, a way to make inventories from plain lists and a
 * manager placed in a scene. A test builds the inventory first and hands it to addManager, which
 * shares its ownership with the manager.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "data/championshipInventory.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "race/championshipM.hpp"
#include "support/EngineFixture.hpp"

/// An engine with a fresh store and championships made of the given track lists (scene
/// names), unlocked from the start as `unlocked` says.
class ChampionshipFixture : public EngineFixture {
protected:
    ChampionshipFixture() { Prefs::openInMemory(); }
    // The instance is static and would otherwise outlast the test and be seen by the next one.
    ~ChampionshipFixture() override { championshipM::instance.reset(); }

    // `unlocked` needs at least one entry for each track list, as it is indexed without a check.
    static std::shared_ptr<championshipInventory> inventory(const std::vector<std::vector<std::string>>& tracks,
                                                            const std::vector<bool>& unlocked) {
        auto inv = std::make_shared<championshipInventory>();
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            _Championship& c = inv->listOfChampionship.emplace_back();
            c.championshipName = "Cup " + std::to_string(i);
            c.scenesName = tracks[i];
            for (std::size_t t = 0; t < tracks[i].size(); ++t) {
                c.TracksName.push_back(tracks[i][t] + " Display");
                // Difficulties repeat 0, 1, 2 along the list, so a fourth track gets 0 again.
                c.AI_Difficulty.push_back(static_cast<int>(t % 3));
            }
            c.UnlockChampionship = unlocked[i];
        }
        return inv;
    }

    championshipM& addManager(Scene& s, std::shared_ptr<const championshipInventory> inv) {
        championshipM& m = *s.create("championshipManager").add<championshipM>();
        m.champInventory = std::move(inv);
        return m;
    }
};
