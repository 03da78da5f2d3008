/*
 * Keeps each object's cached activity in step with its parents and hands new components to the
 * scene.
 */
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    scene_->structureChanged();
    refreshActivity();
}

void GameObject::refreshActivity() {
    const Transform* p = transform.parent();
    // Reads the parent's cached flag, so a parent must be refreshed before its children.
    bool now = active_ && (!p || p->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return; // the subtree already agrees
    activeInHierarchy_ = now;
    if (now) scene_->activated(*this);
    for (Transform* c : transform.children()) c->gameObject().refreshActivity();
}

void GameObject::attach(std::unique_ptr<Component> c) {
    // Owner and storage are set before componentAdded(), which may run onCreate at once.
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    scene_->componentAdded(*raw);
}
