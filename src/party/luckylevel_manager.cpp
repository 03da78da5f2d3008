/*
 * Shortly after the start, goes through the rows one by one with a short wait between them and
 * lets chooseDoor draw and open one door in each.
 */
#include "party/luckylevel_manager.hpp"
#include "party/targets.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"

void luckylevel_manager::onStart() { startRoutine("beklecollider", beklecollider()); }

Routine luckylevel_manager::beklecollider() {
    co_await seconds(0.1);
    for (int k = 0; k < kRows; ++k) {
        chooseDoor(k);
        if (k + 1 < kRows) co_await seconds(0.01);
    }
}

void luckylevel_manager::chooseDoor(int k) {
    Row& row = rows[k];
    if (row.colliders.empty()) return;
    const int d = Random::range(0, static_cast<int>(row.colliders.size()));
    row.doorint = d;
    // The record numbers rows from 1, so row 0 here is stored as doorint(1).
    if (targetscript) targetscript->doorint(k + 1) = d;
    if (Collider* c = row.colliders[d].get()) c->enabled = false;
    if (row.p && d < static_cast<int>(row.target.size()) && row.target[d])
        row.p->transform.setPosition(row.target[d]->transform.position());
    if (d >= kPieceDoorLimit[k]) return;
    // Door 2 frees pieces 6, 7 and 8; the size check stops early when a row lists fewer pieces.
    for (int i = 3 * d; i < 3 * d + 3 && i < static_cast<int>(row.r.size()); ++i)
        if (Rigidbody* piece = row.r[i].get()) piece->setKinematic(false);
}
