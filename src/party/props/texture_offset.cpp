/*
 * Computes the offset from absolute time instead of adding to it, so a skipped step loses no
 * scroll: at 10 s a speed of 0.5 gives 5.
 */
#include "party/props/texture_offset.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"

void texture_offset::onStep() {
    auto* mr = gameObject().get<MeshRenderer>();
    if (!mr) return;
    const float now = static_cast<float>(Time::now());
    mr->material.textureOffset = {now * ScrollX, now * ScrollY};
}
