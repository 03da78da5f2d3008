#pragma once
#include <array>
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Collider;
class GameObject;
class Rigidbody;
class targets;

/// The lucky level: at level start one door per row is drawn at random and made to break
/// (its collider off, its pieces left to physics); the row's marker moves to it and the
/// choice goes into the `targets` record. The other doors stay solid.
class luckylevel_manager : public Component {
public:
    /// One row of doors. Door d owns `colliders[d]`, `target[d]` and the pieces
    /// `r[3d]`, `r[3d + 1]`, `r[3d + 2]`.
    struct Row {
        int doorint = -1;                  ///< the chosen door
        std::vector<Ref<Collider>> colliders;
        Ref<GameObject> p;                 ///< marker moved to the chosen door
        std::vector<Ref<GameObject>> target; ///< marker place in front of each door
        std::vector<Ref<Rigidbody>> r;     ///< door pieces, kinematic until their door breaks
    };
    static constexpr int kRows = 7;
    /// Doors of a row whose pieces can fall; a chosen door past it only loses its collider.
    static constexpr std::array<int, kRows> kPieceDoorLimit = {6, 6, 6, 6, 5, 4, 3};

    std::array<Row, kRows> rows;       ///< rows 1..7; a row without colliders is skipped
    Ref<targets> targetscript;

    void onStart() override;
    Routine beklecollider();

private:
    void chooseDoor(int row);
};
