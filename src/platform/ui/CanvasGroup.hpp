#pragma once
#include "platform/scene/Component.hpp"

class GameObject;

/// Shared opacity and input switches of a widget subtree (a menu page).
/// Nested groups multiply alpha and combine the switches, unless `ignoreParentGroups`.
class CanvasGroup : public Component {
public:
    float alpha = 1;            ///< [0, 1], multiplies the drawing of the subtree
    bool interactable = true;   ///< false: the subtree's selectables ignore input
    bool blocksRaycasts = true; ///< false: the pointer passes through the subtree
    bool ignoreParentGroups = false;

    /// Combined effect of the enabled groups on an object and its ancestors.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect effectOn(const GameObject& object);
    /// Folds this object's own enabled groups into the effect inherited from its parent.
    static Effect apply(const GameObject& object, Effect inherited);
};
