/*
 * Walks the widget trees depth first, from each root canvas down. A root starts with its canvas
 * frame and the group effect of the objects above it. Each step down derives the child's frame and
 * effect from its parent's, and the visitor runs before the children do, so later calls belong to
 * what lies on top.
 */
#include "platform/ui/UiTraversal.hpp"
#include <algorithm>
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
void walk(GameObject& g, const UiFrame& frame, CanvasGroup::Effect inherited,
          const std::function<void(const UiTraversal::Node&)>& visitor) {
    const CanvasGroup::Effect groups = CanvasGroup::apply(g, inherited);
    visitor({g, frame, groups});
    for (Transform* child : g.transform.children()) {
        GameObject& c = child->gameObject();
        // Children are reached only through this loop, so skipping one drops its whole subtree.
        if (!c.activeSelf() || c.isDestroyed()) continue;
        const Vec3& s = child->localScale;
        walk(c, RectTransform::childFrame(frame, c.get<RectTransform>(), {s.x, s.y}), groups, visitor);
    }
}
} // namespace

std::vector<Canvas*> UiTraversal::rootCanvases(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.findAll<Canvas>())
        if (c->enabled && c->isRootCanvas()) roots.push_back(c);
    // Stable, so canvases with equal sortingOrder keep the order findAll gave them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void UiTraversal::visit(const Scene& scene, int w, int h, const std::function<void(const Node&)>& visitor) {
    for (Canvas* canvas : rootCanvases(scene)) {
        GameObject& root = canvas->gameObject();
        const Transform* parent = root.transform.parent();
        const CanvasGroup::Effect above = parent ? CanvasGroup::effectOn(parent->gameObject()) : CanvasGroup::Effect{};
        walk(root, Canvas::rootFrame(canvas, w, h), above, visitor);
    }
}
