#pragma once
#include <functional>
#include <vector>
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UiFrame.hpp"

class Canvas;
class GameObject;
class Scene;

/// Walks the widget trees in drawing order, carrying each object's frame and the
/// combined effect of its canvas groups. Drawing and pointer hit tests share it, so what
/// the pointer can hit is exactly what is drawn where it is drawn.
class UiTraversal {
public:
    struct Node {
        GameObject& object;
        UiFrame frame;
        CanvasGroup::Effect groups;
    };
    /// Active, enabled canvases with no canvas above them, in drawing order.
    static std::vector<Canvas*> rootCanvases(const Scene& scene);
    /// Visits every active object of every root canvas, parents before children.
    static void visit(const Scene& scene, int screenWidth, int screenHeight,
                      const std::function<void(const Node&)>& visitor);
};
