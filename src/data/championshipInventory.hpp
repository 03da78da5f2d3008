#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Math.hpp"

class Texture;

/// One championship: its tracks in driving order, with one entry per track in each of the
/// four track lists.
struct _Championship {
    std::string championshipName = "New Championship";
    /// Scene names of the tracks (as --list-tracks prints them).
    std::vector<std::string> scenesName;
    /// Preview picture per track, drawn from the track itself.
    std::vector<std::shared_ptr<Texture>> scenesSprite;
    /// Display name per track.
    std::vector<std::string> TracksName;
    /// Bot difficulty per track: 0 Easy, 1 Medium, 2 Expert.
    std::vector<int> AI_Difficulty;
    bool showInfoInCustomEditor = true;
    /// Selection-screen icons: unlocked in the championship's colour, locked greyed.
    std::shared_ptr<Texture> championshipIconOn, championshipIconOff;
    Vec2 championshipIconSize{0.5f, 0.5f};
    /// Open from the first launch; read only while no unlock state is stored.
    bool UnlockChampionship = true;
};

/// The championship definitions (assets/championships.json), in display and unlock order.
struct championshipInventory {
    std::vector<_Championship> listOfChampionship;
    /// No logic reads it.
    int CheckModification = 0;
    /// Unlocking a championship also opens its tracks in arcade and time trial.
    bool UnlockTrackInArcadeAndTimeTrial = true;
};
