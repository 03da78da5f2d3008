/*
 * Recurses to the topmost ancestor, then folds each object's groups in on the way back down.
 */
#include "platform/ui/CanvasGroup.hpp"
#include "platform/scene/GameObject.hpp"

CanvasGroup::Effect CanvasGroup::apply(const GameObject& g, Effect e) {
    for (const CanvasGroup* group : g.getAll<CanvasGroup>()) {
        if (!group->enabled) continue;
        // Drops everything gathered so far, including earlier groups on this same object; this
        // group's own values still apply.
        if (group->ignoreParentGroups) e = {};
        e.alpha *= Math::clamp01(group->alpha);
        e.interactable = e.interactable && group->interactable;
        e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts;
    }
    return e;
}

CanvasGroup::Effect CanvasGroup::effectOn(const GameObject& g) {
    const Transform* parent = g.transform.parent();
    return apply(g, parent ? effectOn(parent->gameObject()) : Effect{});
}
