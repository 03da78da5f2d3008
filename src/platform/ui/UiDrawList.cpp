/*
 * Collects the quads of the UI by walking the scene's widget nodes and letting each enabled
 * graphic append its own, so the order of the visit becomes the paint order.
 */
#include "platform/ui/UiDrawList.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/UiGraphic.hpp"
#include "platform/ui/UiTraversal.hpp"

UiDrawList UiDrawList::build(int w, int h) { return build(Engine::current().scene(), w, h); }

UiDrawList UiDrawList::build(const Scene& scene, int w, int h) {
    UiDrawList list;
    list.screenWidth = w;
    list.screenHeight = h;
    UiTraversal::visit(scene, w, h, [&](const UiTraversal::Node& n) {
        if (n.groups.alpha <= 0) return;
        for (const UiGraphic* g : n.object.getAll<UiGraphic>())
            if (g->enabled) g->draw(list, n.frame, n.groups.alpha);
    });
    return list;
}

void UiDrawList::add(UiQuad quad) {
    // Textured quads can go by the same alpha test, because the colour multiplies the texture
    // sample.
    if (quad.rect.width <= 0 || quad.rect.height <= 0 || quad.color.a <= 0) return;
    quads.push_back(std::move(quad));
}
