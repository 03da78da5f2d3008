#pragma once
#include <string>
#include "platform/core/Math.hpp"
#include "platform/ui/UiTextLayout.hpp"

class Button;
class GameObject;
class Image;
class Scene;
class Slider;
class Text;
class Toggle;
class Transform;

/// Ready-made widget trees for scene recipes and tests. Each widget comes centred in its
/// parent at a default size; move it through its RectTransform.
class UiBuilder {
public:
    /// A root canvas object with a RectTransform.
    static GameObject& canvas(Scene& scene, std::string name, int sortingOrder = 0);
    /// The scene's "EventSystem" object.
    static GameObject& eventSystem(Scene& scene);
    /// A full-size child with a CanvasGroup: a page of a menu.
    static GameObject& page(Transform& parent, std::string name);
    static Image& image(Transform& parent, std::string name, Vec4 color = {1, 1, 1, 1});
    static Text& text(Transform& parent, std::string name, std::string content, float fontSize = 24,
                      TextAnchor alignment = TextAnchor::MiddleCenter);
    /// An image with a Button and a centred label child named "Text" (not a raycast target).
    static Button& button(Transform& parent, std::string name, std::string label);
    /// Background, "Fill Area/Fill" and "Handle Slide Area/Handle", left to right.
    static Slider& slider(Transform& parent, std::string name, float minValue = 0, float maxValue = 1, float value = 0);
    /// A box ("Background/Checkmark") with a "Label" to its right.
    static Toggle& toggle(Transform& parent, std::string name, std::string label, bool isOn = true);
};
