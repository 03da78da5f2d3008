#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/scene/Component.hpp"
#include "platform/scene/Transform.hpp"

class Scene;

/// A named node of the scene: tag, layer, activation, a transform and components.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0; ///< 0..31
    Transform transform{*this};

    Scene& scene() const { return *scene_; }
    bool activeSelf() const { return active_; }
    /// Active itself and through all its parents (kept up to date, so cheap to ask).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool compareTag(const std::string& t) const { return tag == t; }
    bool isDestroyed() const { return destroyPending_; }
    /// Survives scene loads (applies to the root of its tree).
    bool persistent = false;

    /// Adds a component; its onCreate runs now, or once the recipe being built has finished.
    template <class T, class... Args>
    T* add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    /// On this object or a descendant (depth first); inactive objects only when asked.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = get<T>()) return t;
        for (Transform* c : transform.children())
            if (T* t = c->gameObject().getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    /// On this object or an ancestor.
    template <class T>
    T* getInParent() const {
        for (const Transform* t = &transform; t; t = t->parent())
            if (T* c = t->gameObject().get<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    void attach(std::unique_ptr<Component> c);
    /// Recomputes the cached hierarchy activity of this object and, if it changed, of its subtree.
    void refreshActivity();
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : getAll<T>()) out.push_back(t);
        for (Transform* c : transform.children()) c->gameObject().collectInChildren<T>(out, includeInactive);
    }
    Scene* scene_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool destroyQueued_ = false; ///< goes, with its children, at the end of this frame
    std::vector<std::unique_ptr<Component>> components_;
};
