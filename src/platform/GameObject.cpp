#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {}

GameObject::~GameObject() = default;

// One inactive ancestor is enough to make the object inactive, so the walk starts at the object's
// own flag and goes up to the root.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    // The owner is set before the scene hears of the component, and the raw pointer is taken
    // before the move empties `c`.
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    scene_->componentAdded(*raw);
}
