/*
 * Owns the objects of a scene and drives their components from creation to destruction. A new
 * component gets a rising serial and waits in pendingStart_; runStarts() starts it and enters it
 * in the hook lists that step(), frame() and lateFrame() walk. Destruction has two stages:
 * requests are only queued, then collectDestroyed() runs the onDestroy hooks and compact() removes
 * the bare pointers from the lists before it frees memory. Most lists are kept in serial order,
 * which gives hooks a stable order and lets searches use bisection.
 */
#include "platform/scene/Scene.hpp"
#include <algorithm>
#include <unordered_set>
#include "platform/core/Time.hpp"

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { clear(); }

GameObject& Scene::create(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& g = *objects_.back();
    if (parent) g.transform.setParent(parent, false);
    return g;
}

GameObject& Scene::instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent) {
    Batch batch(*this);
    GameObject& root = t.build(*this);
    root.name += "(Clone)";
    if (parent) root.transform.setParent(parent, false);
    root.transform.setPosition(position);
    root.transform.setRotation(rotation);
    return root;
}

GameObject& Scene::instantiate(const Template& t, Transform* parent) {
    Batch batch(*this);
    GameObject& root = t.build(*this);
    root.name += "(Clone)";
    if (parent) root.transform.setParent(parent, false);
    return root;
}

GameObject* Scene::find(const std::string& name) const {
    // Returns the first match in list order. An object queued by destroy() is still found until
    // collectDestroyed() marks it.
    for (auto& o : objects_)
        if (o && !o->destroyPending_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::findWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o && !o->destroyPending_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->destroyPending_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void Scene::destroy(GameObject* obj, double delay) {
    if (!obj) return;
    // Marked at once so that runStarts() no longer starts anything in this tree; with a delay
    // above zero its components may still start until the object is due.
    if (delay <= 0) obj->destroyQueued_ = true;
    pendingDestroy_.push_back({Ref<GameObject>(obj), Time::now() + delay});
}

void Scene::destroy(Component* c) {
    if (!c) return;
    c->destroyQueued_ = true;
    pendingComponentDestroy_.push_back(Ref<Component>(c));
}

void Scene::componentAdded(Component& c) {
    ++structure_;
    c.serial_ = ++nextSerial_;
    components_.push_back(&c);
    // Work queued before the component had an owner, for instance in its constructor, is listed
    // now.
    if (c.hasRoutines() || !c.invokes_.empty()) listRoutineOwner(c);
    // Caches of the current generation are extended in place. Those of an older generation are out
    // of date and are left alone, here and in compact().
    for (auto& [type, cache] : typeCache_)
        if (cache.generation == generation_)
            if (void* t = cache.cast(&c)) cache.list.push_back({&c, t});
    // Listed before onCreate runs, so a hook that activates its own object does not make
    // activated() list the component a second time.
    pendingStart_.push_back(&c);
    c.startListed_ = true;
    if (batchDepth_ > 0) {
        pendingCreate_.push_back(&c);
    } else {
        c.created_ = true;
        c.onCreate();
    }
}

void Scene::flushCreates() {
    // onCreate may add components of its own (built outside the batch, so created at once).
    std::vector<Component*> list = std::move(pendingCreate_);
    pendingCreate_.clear();
    for (Component* c : list) {
        if (c->destroyed_ || c->created_) continue;
        c->created_ = true;
        c->onCreate();
    }
}

bool Scene::leavingThisFrame(const Component& c) {
    if (c.destroyQueued_) return true;
    // Destroying an object takes its whole subtree, so a queued ancestor counts as well.
    for (const Transform* t = &c.owner_->transform; t; t = t->parent())
        if (t->gameObject().destroyQueued_) return true;
    return false;
}

void Scene::activated(GameObject& obj) {
    for (auto& c : obj.components_) {
        if (c->started_ || c->destroyed_ || c->startListed_) continue;
        c->startListed_ = true;
        // Kept apart from pendingStart_ because an onStart inside runStarts() can lead here; the
        // next runStarts() merges and sorts them.
        activated_.push_back(c.get());
    }
}

void Scene::addToHooks(Component& c) {
    for (auto& list : hooked_) {
        // A late starter still gets its place by creation: with serials 3 and 9 listed, 5 goes
        // between them.
        auto at = std::upper_bound(list.begin(), list.end(), c.serial_,
                                   [](std::uint64_t serial, const Component* o) { return serial < o->serial_; });
        list.insert(at, &c);
    }
}

void Scene::runStarts() {
    // This runs several times a frame: components of inactive objects (hidden pages) leave
    // the list and come back, in creation order, once their object has become active.
    if (!activated_.empty()) {
        pendingStart_.insert(pendingStart_.end(), activated_.begin(), activated_.end());
        activated_.clear();
        std::sort(pendingStart_.begin(), pendingStart_.end(),
                  [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    }
    // Compacts in place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // A created, enabled component on an inactive object can leave the list because
        // activated() will bring it back. A disabled one has to stay: `enabled` is a plain field,
        // and nothing tells the scene when it changes.
        if (c->destroyed_ || c->started_ || leavingThisFrame(*c) ||
            (c->created_ && c->enabled && !c->gameObject().activeInHierarchy())) {
            c->startListed_ = false;
            continue;
        }
        if (!c->created_ || !c->isActiveAndEnabled()) {
            pendingStart_[kept++] = c;
            continue;
        }
        // Both flags change before onStart, so whatever the hook does cannot list or start this
        // component again.
        c->startListed_ = false;
        c->started_ = true;
        addToHooks(*c);
        c->onStart(); // may append to pendingStart_; the loop reaches those too
    }
    // Entries to keep were moved to the front, and `kept` never passes the read index. If the
    // second and fifth of five stay, they end up at 0 and 1 and the list shrinks to two.
    pendingStart_.resize(kept);
}

// Each pass indexes the list afresh: hooks may add components (appended, not yet started).
template <unsigned char Skip, class Hook>
void Scene::runHook(Hook hook) {
    constexpr int k = Skip == Component::kSkipStep ? 0 : Skip == Component::kSkipFrame ? 1 : 2;
    // After movePersistentTo() the hook lists hold wrong members, so all three are rebuilt from
    // components_, which is already in creation order.
    if (hookedStale_) {
        hookedStale_ = false;
        for (auto& list : hooked_) {
            list.clear();
            std::copy_if(components_.begin(), components_.end(), std::back_inserter(list),
                         [](const Component* c) { return c->started_; });
        }
    }
    std::vector<Component*>& list = hooked_[k];
    bool found = false; // some component turned out to leave the hook as it is
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // A base hook sets its bit when it is first called, after this test. The next pass sees
        // the bit and drops the component, so a hook that is not overridden costs one call.
        if (c->skips_ & Skip) {
            found = true;
            continue;
        }
        // Tested right before each call, so a hook that disables or deactivates a later component
        // takes effect in the same pass.
        if (c->enabled && !c->destroyed_ && c->owner_->activeInHierarchy_) (c->*hook)();
    }
    // Erased after the loop, as removing entries earlier would shift those not yet visited.
    if (found) std::erase_if(list, [](const Component* c) { return (c->skips_ & Skip) != 0; });
}

void Scene::step() { runHook<Component::kSkipStep>(&Component::onStep); }

void Scene::frame() { runHook<Component::kSkipFrame>(&Component::onFrame); }

void Scene::listRoutineOwner(Component& c) {
    c.routineListed_ = true;
    // routines() bisects this list by serial, so the order must hold after each insertion.
    auto at = std::upper_bound(routineOwners_.begin(), routineOwners_.end(), c.serial_,
                               [](std::uint64_t serial, const Component* o) { return serial < o->serial_; });
    routineOwners_.insert(at, &c);
}

void Scene::routines(bool endPass) {
    auto busy = [](const Component* c) { return !c->destroyed_ && (c->hasRoutines() || !c->invokes_.empty()); };
    // In creation order; a pass may list more owners, and those created later are still reached.
    std::uint64_t done = 0;
    for (;;) {
        // Searched anew each round because stepRoutines() may insert owners and invalidate
        // iterators. Serials start at 1, so 0 finds the first. If owner 4 lists 6 while it runs, 6
        // follows in this pass, but a newly listed 2 waits for the next.
        auto next = std::upper_bound(routineOwners_.begin(), routineOwners_.end(), done,
                                     [](std::uint64_t serial, const Component* o) { return serial < o->serial_; });
        if (next == routineOwners_.end()) break;
        Component* c = *next;
        done = c->serial_;
        if (busy(c)) c->stepRoutines(endPass);
    }
    std::erase_if(routineOwners_, [&](Component* c) {
        if (busy(c)) return false;
        // Clearing the flag records that the component is off the list, so that later work can
        // list it again.
        c->routineListed_ = false;
        return true;
    });
}

void Scene::lateFrame() { runHook<Component::kSkipLateFrame>(&Component::onLateFrame); }

void Scene::markDestroyed(Component& c) {
    // The hook runs while the component still counts as alive, so get() on its object still finds
    // it. Memory is released only in compact() or clear().
    c.onDestroy();
    c.destroyed_ = true;
    c.stopAllRoutines();
    dead_.push_back(&c);
    dirty_ = true;
}

void Scene::destroyTree(GameObject& obj) {
    if (obj.destroyPending_) return;
    // Set before any hook runs, so a call that comes back to this object returns at once.
    obj.destroyPending_ = true;
    dying_.push_back(&obj);
    for (auto& c : obj.components_)
        if (!c->destroyed_) markDestroyed(*c);
    // Children may be re-parented by onDestroy hooks; copy first.
    std::vector<Transform*> kids = obj.transform.children();
    for (Transform* k : kids) destroyTree(k->gameObject());
    dirty_ = true;
}

void Scene::collectDestroyed(double now) {
    for (auto& r : pendingComponentDestroy_)
        if (Component* c = r.get(); c && !c->destroyed_) markDestroyed(*c);
    pendingComponentDestroy_.clear();
    std::vector<PendingDestroy> later;
    // By index and with a copy of the entry, since onDestroy hooks may call destroy() and make the
    // vector grow. Entries added that way are handled in this same loop.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        PendingDestroy p = pendingDestroy_[i];
        GameObject* g = p.obj.get();
        if (!g) continue;
        // A request made at time 10 with a delay of 2 is due at 12; it is carried over until a
        // collection at 12 or later.
        if (p.due > now) {
            later.push_back(p);
            continue;
        }
        destroyTree(*g);
    }
    pendingDestroy_ = std::move(later);
    if (dirty_) compact();
}

void Scene::compact() {
    dirty_ = false;
    ++structure_;
    // Sorted by address, for the binary searches below; this says nothing about age, hence the
    // separate scan for the oldest serial.
    std::sort(dead_.begin(), dead_.end());
    std::sort(dying_.begin(), dying_.end());
    auto gone = [&](const Component* c) { return std::binary_search(dead_.begin(), dead_.end(), c); };
    // These lists are in creation order: nothing before the oldest dead component can go,
    // and what dies (skid marks, clouds) is mostly young, so only the tail is looked at.
    std::uint64_t oldest = dead_.empty() ? nextSerial_ + 1 : dead_.front()->serial_;
    for (const Component* c : dead_) oldest = std::min(oldest, c->serial_);
    // If 1000 components are listed and the oldest dead one has serial 990, bisection skips the
    // first 989 and only 11 are tested. With nothing dead, `oldest` lies above all serials and
    // nothing is tested.
    const auto eraseFromOldest = [&](auto& list, auto component) {
        auto from = std::partition_point(list.begin(), list.end(), [&](const auto& e) { return component(e)->serial_ < oldest; });
        list.erase(std::remove_if(from, list.end(), [&](const auto& e) { return gone(component(e)); }), list.end());
    };
    const auto itself = [](Component* c) { return c; };
    eraseFromOldest(components_, itself);
    for (auto& list : hooked_) eraseFromOldest(list, itself);
    eraseFromOldest(routineOwners_, itself);
    for (auto& [type, cache] : typeCache_)
        if (cache.generation == generation_) eraseFromOldest(cache.list, [](const TypedComponent& e) { return e.component; });
    std::erase_if(pendingStart_, gone);
    std::erase_if(activated_, gone);
    std::erase_if(pendingCreate_, gone);
    // Unlink dying roots from live parents, then free whole trees at once.
    for (GameObject* o : dying_) {
        Transform* p = o->transform.parent();
        if (p && !p->gameObject().destroyPending_) o->transform.setParent(nullptr, false);
    }
    // Objects are freed in list order, which need not put parents before children, so no links may
    // remain among the dying.
    for (GameObject* o : dying_) o->transform.children_.clear();
    std::vector<std::unique_ptr<GameObject>> freed;
    freed.reserve(dying_.size());
    for (auto& o : objects_)
        if (std::binary_search(dying_.begin(), dying_.end(), o.get())) freed.push_back(std::move(o));
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
    // Components destroyed on their own leave their object alive.
    std::vector<GameObject*> owners;
    // Reads the dead components, so it must come before they are freed. Two dead components on one
    // object give the same owner twice, and the duplicate is removed below.
    for (Component* c : dead_)
        if (!c->owner_->destroyPending_) owners.push_back(c->owner_);
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    for (GameObject* o : owners) std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    for (auto& o : freed) {
        o->transform.parent_ = nullptr;
        // Dead components go while all dying objects are still allocated; the objects follow in
        // freed.clear().
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    freed.clear();
    dead_.clear();
    dying_.clear();
}

void Scene::movePersistentTo(Scene& other) {
    std::unordered_set<GameObject*> moving;
    for (auto& o : objects_) {
        if (!o || o->destroyPending_) continue;
        // Only the root's flag decides, so a persistent child under an ordinary root stays behind.
        Transform* root = o->transform.root();
        if (root->gameObject().persistent) moving.insert(o.get());
    }
    if (moving.empty()) return;
    for (auto& o : objects_) {
        if (!moving.count(o.get())) continue;
        o->scene_ = &other;
        other.objects_.push_back(std::move(o));
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
    auto movesOut = [&](Component* c) { return moving.count(&c->gameObject()) > 0; };
    for (Component* c : components_)
        if (movesOut(c)) {
            other.components_.push_back(c);
            // Renumbered in the old order, after the other scene's own components: 3 and 8 moving
            // to a scene that has given out 5 serials become 6 and 7. Appending therefore keeps
            // the other scene's lists sorted.
            c->serial_ = ++other.nextSerial_;
            if (c->routineListed_) other.routineOwners_.push_back(c);
        }
    std::erase_if(routineOwners_, movesOut);
    for (Component* c : pendingStart_)
        if (movesOut(c)) other.pendingStart_.push_back(c);
    // These join pendingStart_ directly, out of order, which is why it is sorted afterwards by the
    // new serials.
    for (Component* c : activated_)
        if (movesOut(c)) other.pendingStart_.push_back(c);
    std::erase_if(activated_, movesOut);
    std::sort(other.pendingStart_.begin(), other.pendingStart_.end(),
              [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    std::erase_if(components_, movesOut);
    std::erase_if(pendingStart_, movesOut);
    hookedStale_ = other.hookedStale_ = true;
    // A new generation invalidates the type caches of both scenes, whose members and serials have
    // changed.
    ++generation_;
    ++other.generation_;
    ++structure_;
    ++other.structure_;
}

void Scene::clear() {
    // Roots go first, so that a parent's onDestroy runs before those of its children.
    for (auto& o : objects_)
        if (o && !o->transform.parent()) destroyTree(*o);
    // Catches what the first loop missed, such as a child that a hook moved under an object
    // already destroyed.
    for (auto& o : objects_)
        if (o && !o->destroyPending_) destroyTree(*o);
    // The lists hold bare pointers, so they are emptied before objects_ frees what they point to.
    components_.clear();
    for (auto& list : hooked_) list.clear();
    dead_.clear();
    dying_.clear();
    routineOwners_.clear();
    ++generation_;
    pendingStart_.clear();
    activated_.clear();
    pendingCreate_.clear();
    pendingDestroy_.clear();
    for (auto& o : objects_) {
        o->transform.children_.clear();
        o->transform.parent_ = nullptr;
    }
    objects_.clear();
}
