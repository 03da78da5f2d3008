#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <string>
#include <vector>
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Template.hpp"

/// Owns the game objects of one screen and drives their hooks in the engine's frame order.
class Scene {
public:
    explicit Scene(std::string name = "Untitled");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    GameObject& create(std::string name, Transform* parent = nullptr);
    /// Runs the template's recipe, appends "(Clone)" to the root's name and places it.
    GameObject& instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    GameObject& instantiate(const Template& t, Transform* parent = nullptr);

    /// First active object with this name, or nullptr.
    GameObject* find(const std::string& name) const;
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    /// Every component of type T on active objects (or on all when includeInactive).
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const TypedComponent& e : componentsOfType<T>())
            if (!e.component->destroyed_ && (includeInactive || e.component->gameObject().activeInHierarchy()))
                out.push_back(static_cast<T*>(e.typed));
        return out;
    }
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        for (const TypedComponent& e : componentsOfType<T>())
            if (!e.component->destroyed_ && (includeInactive || e.component->gameObject().activeInHierarchy()))
                return static_cast<T*>(e.typed);
        return nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// Counts changes to what the scene is made of: components coming and going, objects
    /// switched on or off or moved to another parent. Unchanged, a pointer that did not move
    /// is over the same widget as before.
    std::uint64_t structureRevision() const { return structure_; }
    void structureChanged() { ++structure_; }

    /// Destroys the object and its children at the end of the frame (or after `delay`).
    void destroy(GameObject* obj, double delay = 0);
    void destroy(Component* c);

    /// While a build batch is open, onCreate waits until the whole batch exists, so
    /// recipes can look each other up as a loaded scene does.
    class Batch {
    public:
        explicit Batch(Scene& s) : s_(s) { ++s_.batchDepth_; }
        ~Batch() { if (--s_.batchDepth_ == 0) s_.flushCreates(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    private:
        Scene& s_;
    };

    // Frame passes, called by the engine in its frame order.
    void runStarts();
    void step();
    void frame();
    void routines(bool endOfFramePass);
    void lateFrame();
    /// Removes what is due for destruction (at the end of the frame).
    void collectDestroyed(double now);

    /// Hands persistent root objects to another scene (scene loads).
    void movePersistentTo(Scene& other);
    /// Destroys every object now (scene unload).
    void clear();

private:
    friend class Component;
    friend class GameObject;
    /// A component and the same object seen as the queried type (which may be an
    /// interface that is not a Component).
    struct TypedComponent {
        Component* component;
        void* typed;
    };
    struct TypeCache {
        std::uint64_t generation = 0;
        void* (*cast)(Component*) = nullptr; ///< the component as the cached type, or nullptr
        std::vector<TypedComponent> list;
    };
    /// Per-type lists, kept up to date as components come and go: lookups by type run every
    /// frame, and a race adds and removes components (skid marks) all the time.
    template <class T>
    const std::vector<TypedComponent>& componentsOfType() const {
        TypeCache& cache = typeCache_[std::type_index(typeid(T))];
        if (cache.generation != generation_) {
            cache.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
            cache.list.clear();
            for (Component* c : components_)
                if (void* t = cache.cast(c)) cache.list.push_back({c, t});
            cache.generation = generation_;
        }
        return cache.list;
    }
    void componentAdded(Component& c);
    /// The object became active in the hierarchy: its components that wait to start are
    /// looked at again.
    void activated(GameObject& obj);
    /// Puts a starting component on the frame hook lists, in creation order.
    void addToHooks(Component& c);
    /// Adds a component that got a routine or a delayed call to `routineOwners_`.
    void listRoutineOwner(Component& c);
    void flushCreates();
    void destroyTree(GameObject& obj);
    /// Asked to go this frame, itself or through an ancestor: such a component never starts
    /// (a duplicate manager that removes itself on creation must not act on the scene first).
    static bool leavingThisFrame(const Component& c);
    void markDestroyed(Component& c);
    void compact();
    /// Calls one frame hook on the started, active components that may override it.
    template <unsigned char Skip, class Hook>
    void runHook(Hook hook);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    /// Per frame hook (step, frame, late frame), the started components not yet found to
    /// leave it as it is, in creation order: a pass visits only these, not every component of
    /// the scene (most of a race's are on hidden pages and never start).
    std::vector<Component*> hooked_[3];
    bool hookedStale_ = false; ///< rebuild from components_ (after a move between scenes)
    /// Destroyed since the last compaction: compaction removes these by address, without
    /// visiting every live component and object.
    std::vector<Component*> dead_;
    std::vector<GameObject*> dying_;
    /// Not yet started, in creation order. Components of inactive objects (hidden pages)
    /// leave it; when their object becomes active they wait in `activated_` for the next pass.
    std::vector<Component*> pendingStart_;
    std::vector<Component*> activated_;
    std::vector<Component*> pendingCreate_;
    struct PendingDestroy {
        Ref<GameObject> obj;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    int batchDepth_ = 0;
    bool dirty_ = false;
    std::uint64_t generation_ = 1; ///< bumped when components_ changes past the caches' bookkeeping
    std::uint64_t structure_ = 0;
    std::uint64_t nextSerial_ = 0;
    /// Components with routines or delayed calls, in creation order: the routine passes visit
    /// only these.
    std::vector<Component*> routineOwners_;
    mutable std::unordered_map<std::type_index, TypeCache> typeCache_;
};
