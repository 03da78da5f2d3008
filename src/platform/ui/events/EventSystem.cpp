/*
 * Turns polled input into calls on widget handlers. process() first sends navigation to the
 * selected object, then handles the pointer samples one by one: each finds its PointerTrack and
 * the object hit, and from those come the hover, press, drag and release events. The track carries
 * what must last between frames, namely the hovered chain and the targets chosen at the press.
 * Targets are found by climbing from the hit object to the nearest one whose handlers take that
 * kind. Objects remembered across frames are held as Ref and tested for null before an event is
 * sent.
 */
#include "platform/ui/events/EventSystem.hpp"
#include <algorithm>
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/UiGraphic.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiTraversal.hpp"
#include "platform/ui/events/PointerHandler.hpp"
#include "platform/ui/events/SelectHandler.hpp"

namespace {
GameObject* parentOf(const GameObject* g) {
    Transform* p = g->transform.parent();
    return p ? &p->gameObject() : nullptr;
}

// Gives an empty list for an inactive or destroyed object, so such an object neither becomes a
// target nor receives events, even if it was chosen while still active.
template <class H>
std::vector<H*> handlersOn(GameObject& g) {
    std::vector<H*> out;
    if (!g.activeInHierarchy() || g.isDestroyed()) return out;
    for (const auto& c : g.components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    return out;
}

bool takes(GameObject& g, UiEventType type) {
    for (PointerHandler* h : handlersOn<PointerHandler>(g))
        if (h->handlesPointer(type)) return true;
    return false;
}

/// The nearest object from `start` upward with a handler taking that kind of event.
GameObject* targetFor(GameObject* start, UiEventType type) {
    for (GameObject* g = start; g; g = parentOf(g))
        if (takes(*g, type)) return g;
    return nullptr;
}

// The event is taken by value: setting its type here leaves the caller's copy unchanged, which
// goes on to serve for other kinds in the same frame.
void sendPointer(GameObject& g, UiEventType type, PointerEventData e) {
    e.type = type;
    for (PointerHandler* h : handlersOn<PointerHandler>(g)) {
        if (!h->handlesPointer(type)) continue;
        switch (type) {
        case UiEventType::PointerEnter: h->onPointerEnter(e); break;
        case UiEventType::PointerExit: h->onPointerExit(e); break;
        case UiEventType::PointerDown: h->onPointerDown(e); break;
        case UiEventType::PointerUp: h->onPointerUp(e); break;
        case UiEventType::PointerClick: h->onPointerClick(e); break;
        case UiEventType::Drag: h->onDrag(e); break;
        default: break;
        }
    }
}

void sendFocus(GameObject& g, UiEventType type, MoveDirection dir = MoveDirection::None) {
    UiEventData e;
    e.type = type;
    e.moveDir = dir;
    for (SelectHandler* h : handlersOn<SelectHandler>(g)) {
        switch (type) {
        case UiEventType::Select: h->onSelect(e); break;
        case UiEventType::Deselect: h->onDeselect(e); break;
        case UiEventType::Move: h->onMove(e); break;
        case UiEventType::Submit: h->onSubmit(e); break;
        case UiEventType::Cancel: h->onCancel(e); break;
        default: break;
        }
    }
}

bool hasSelectHandler(GameObject& g) { return !handlersOn<SelectHandler>(g).empty(); }

// Runs from the object itself up to its root, so front() is the object hit. A null start gives an
// empty chain.
std::vector<Ref<GameObject>> chainOf(GameObject* g) {
    std::vector<Ref<GameObject>> chain;
    for (; g; g = parentOf(g)) chain.emplace_back(g);
    return chain;
}

bool contains(const std::vector<Ref<GameObject>>& chain, const GameObject* g) {
    return std::any_of(chain.begin(), chain.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
}

// Compares squared lengths, which spares a square root. The longer axis decides and a tie goes to
// the vertical: with a dead zone of 0.6, (0.7, 0.7) has 0.98 against 0.36 and gives Up.
MoveDirection directionOf(Vec2 v, float deadZone) {
    if (glm::dot(v, v) < deadZone * deadZone) return MoveDirection::None;
    if (std::abs(v.x) > std::abs(v.y)) return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}
} // namespace

EventSystem* EventSystem::current() {
    if (!Engine::exists()) return nullptr;
    static Ref<EventSystem> cached;
    // The scene is searched again only when the remembered system is gone, inactive or disabled.
    if (EventSystem* es = cached.get(); es && es->isActiveAndEnabled()) return es;
    cached.reset();
    for (EventSystem* es : Engine::current().scene().findAll<EventSystem>())
        if (es->enabled) {
            cached = es;
            break;
        }
    return cached.get();
}

void EventSystem::onCreate() { Engine::current().system<UiSystem>(); }

void EventSystem::onStart() {
    // A selection made before the start wins over the configured first one.
    if (!selected_ && firstSelectedGameObject) setSelectedGameObject(firstSelectedGameObject.get());
}

void EventSystem::setSelectedGameObject(GameObject* g) {
    if (selecting_) {
        Log::line("EventSystem: selection changed while selecting; ignored");
        return;
    }
    // Selecting the current object again sends no events.
    if (selected_.get() == g) return;
    selecting_ = true;
    GameObject* old = selected_.get();
    // Set before either handler runs, so a Deselect handler that asks for the current selection
    // already sees the new object.
    selected_ = g;
    if (old) sendFocus(*old, UiEventType::Deselect);
    if (g) sendFocus(*g, UiEventType::Select);
    selecting_ = false;
}

GameObject* EventSystem::raycast(Vec2 point) const {
    const ScreenSize size = UiSystem::screenSize();
    GameObject* top = nullptr;
    UiTraversal::visit(gameObject().scene(), size.width, size.height, [&](const UiTraversal::Node& n) {
        // Leaves the visitor for this object only. Its children are still visited, each with its
        // own combined effect.
        if (!n.groups.blocksRaycasts) return;
        for (const UiGraphic* g : n.object.getAll<UiGraphic>())
            if (g->enabled && g->raycastTarget && g->hit(point, n.frame)) {
                top = &n.object; // later in drawing order lies on top
                return;
            }
    });
    return top;
}

bool EventSystem::isPointerOver(const GameObject& g) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [&](const PointerTrack& p) { return contains(p.hovered, &g); });
}

bool EventSystem::isPointerOverGameObject() const {
    // The front entry is the hit object itself and can have become null since the chain was
    // stored, so a non-empty chain is not enough.
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [](const PointerTrack& p) { return !p.hovered.empty() && p.hovered.front(); });
}

bool EventSystem::isPressing(const GameObject& g) const {
    // Both targets count, because a widget may take clicks without taking pointer down. release()
    // clears them, which ends the pressing state.
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [&](const PointerTrack& p) { return p.down.get() == &g || p.click.get() == &g; });
}

void EventSystem::process() {
    if (sendNavigationEvents) processNavigation();
    for (const PointerSample& s : gatherPointerSamples()) processPointer(s);
}

// The reference points into pointers_, and adding or erasing a track can invalidate it. That is
// why processPointer erases a lifted touch as its very last step.
EventSystem::PointerTrack& EventSystem::track(int id) {
    for (PointerTrack& p : pointers_)
        if (p.id == id) return p;
    PointerTrack& added = pointers_.emplace_back();
    added.id = id;
    return added;
}

PointerEventData EventSystem::eventFor(const PointerTrack& p, Vec2 position) const {
    PointerEventData e;
    e.pointerId = p.id;
    e.position = position;
    // p.position still holds the previous sample's place here. processPointer must overwrite it
    // only after this call, or each delta would be zero.
    e.delta = position - p.position;
    e.pressPosition = p.pressPosition;
    e.pointerPress = p.down ? p.down : p.click;
    return e;
}

GameObject* EventSystem::pointerHit(const PointerSample& s) {
    if (s.id != PointerEventData::kMouse) return raycast(s.position);
    const ScreenSize screen = UiSystem::screenSize();
    const std::uint64_t structure = gameObject().scene().structureRevision();
    MouseHit& m = mouse_;
    // A press or release always gets a fresh raycast, so its targets never come from a remembered
    // hit. With a limit of 10, nine frames in a row reuse the answer and the tenth looks again.
    if (m.known && !s.pressed && !s.released && s.position == m.position && screen == m.screen &&
        structure == m.structure && m.reused + 1 < kMouseRecheckFrames) {
        ++m.reused;
        return m.hit.get();
    }
    GameObject* hit = raycast(s.position);
    m = {true, s.position, screen, structure, 0, Ref<GameObject>(hit)};
    return hit;
}

// The order matters: hover is brought up to date before the press, and the press sets held before
// the drag test. A sample that is both pressed and released still gives down, then up and click.
// The event is shared by reference because press() fills in its press position and object.
void EventSystem::processPointer(const PointerSample& s) {
    PointerTrack& p = track(s.id);
    GameObject* hit = pointerHit(s);
    PointerEventData e = eventFor(p, s.position);
    updateHover(p, hit, e);
    if (s.pressed) press(p, hit, e);
    if (p.held && e.delta != Vec2{0}) {
        if (GameObject* d = p.drag.get()) sendPointer(*d, UiEventType::Drag, e);
    }
    p.position = s.position;
    if (s.released) release(p, hit, e);
    // A touch that lifted leaves nothing hovered behind it; the mouse stays.
    if (s.released && s.id != PointerEventData::kMouse) {
        // A null hit makes an empty chain, so each object still hovered gets its exit.
        updateHover(p, nullptr, e);
        std::erase_if(pointers_, [id = s.id](const PointerTrack& t) { return t.id == id; });
    }
}

void EventSystem::updateHover(PointerTrack& p, GameObject* hit, PointerEventData& e) {
    std::vector<Ref<GameObject>> now = chainOf(hit);
    std::vector<Ref<GameObject>> before = std::move(p.hovered);
    // Stored before the events go out, so handlers asking isPointerOver see the new state. Only
    // differences are sent: moving from one button to another in the same panel gives an exit and
    // an enter, and nothing for the panel.
    p.hovered = now;
    for (const Ref<GameObject>& r : before)
        if (GameObject* g = r.get(); g && !contains(now, g)) sendPointer(*g, UiEventType::PointerExit, e);
    for (const Ref<GameObject>& r : now)
        if (GameObject* g = r.get(); g && !contains(before, g)) sendPointer(*g, UiEventType::PointerEnter, e);
}

void EventSystem::press(PointerTrack& p, GameObject* hit, PointerEventData& e) {
    p.held = true;
    p.pressPosition = e.position;
    e.pressPosition = e.position;
    // Pressing anything but the focused widget drops the focus; a selectable that takes
    // the press selects itself again.
    GameObject* focusTaker = hit;
    while (focusTaker && !hasSelectHandler(*focusTaker)) focusTaker = parentOf(focusTaker);
    // Done before PointerDown is sent; the other way round, it would clear a focus the handler had
    // just taken. A press on empty space has no focus taker and clears the focus too.
    if (focusTaker != selected_.get()) setSelectedGameObject(nullptr);
    // Each kind gets its own target, so a child may take the down while its parent takes the
    // click.
    p.down = targetFor(hit, UiEventType::PointerDown);
    p.up = targetFor(hit, UiEventType::PointerUp);
    p.click = targetFor(hit, UiEventType::PointerClick);
    p.drag = targetFor(hit, UiEventType::Drag);
    e.pointerPress = p.down ? p.down : p.click;
    if (GameObject* d = p.down.get()) sendPointer(*d, UiEventType::PointerDown, e);
}

void EventSystem::release(PointerTrack& p, GameObject* hit, PointerEventData& e) {
    // The targets are copied out and the track cleared before anything is sent, so handlers
    // already see the pointer as no longer pressing. The event was filled earlier and still names
    // the pressed object.
    GameObject* up = p.up.get();
    GameObject* click = p.click.get();
    p.down.reset();
    p.up.reset();
    p.click.reset();
    p.drag.reset();
    p.held = false;
    // Up goes to the object chosen at the press, wherever the pointer is now.
    if (up) sendPointer(*up, UiEventType::PointerUp, e);
    if (click && targetFor(hit, UiEventType::PointerClick) == click) sendPointer(*click, UiEventType::PointerClick, e);
}

void EventSystem::processNavigation() {
    const MoveDirection dir = directionOf(readMoveVector(), moveDeadZone);
    const double now = Time::real();
    bool moved = false;
    if (dir == MoveDirection::None) {
        lastMove_ = MoveDirection::None;
    } else if (dir != lastMove_ || now >= nextMoveTime_ - 1e-9) {
        // Needs the old lastMove_, so that is updated afterwards. With a delay of 0.5 and a rate
        // of 10, a direction held from 2.0 s moves at 2.0, 2.5, 2.6 and so on, as frames allow.
        // The lower bound of 0.001 avoids a division by zero.
        nextMoveTime_ = now + (dir != lastMove_ ? repeatDelay : 1.0 / std::max(inputActionsPerSecond, 0.001f));
        lastMove_ = dir;
        moved = true;
    }
    GameObject* sel = selected_.get();
    if (!sel) return; // a hidden selected object hears nothing (handlers must be active)
    // A frame that moves the focus does not also submit.
    if (moved) {
        sendFocus(*sel, UiEventType::Move, dir);
        return;
    }
    if (Input::getButtonDown(submitButton)) sendFocus(*sel, UiEventType::Submit);
    if (Input::getButtonDown(cancelButton)) sendFocus(*sel, UiEventType::Cancel);
}

Vec2 EventSystem::readMoveVector() const {
    // The named axes cover arrows, WASD and every pad's left stick; the d-pad comes as
    // buttons 12..15 (up, down, left, right) of any pad.
    Vec2 v{Input::getAxisRaw(horizontalAxis), Input::getAxisRaw(verticalAxis)};
    auto held = [](KeyCode k) { return Input::getKey(k) ? 1.0f : 0.0f; };
    // Opposite buttons held together cancel out to 0.
    const Vec2 pad{held(KeyCode::JoystickButton15) - held(KeyCode::JoystickButton14),
                   held(KeyCode::JoystickButton12) - held(KeyCode::JoystickButton13)};
    // On each axis the stronger source wins rather than the sum, so stick and d-pad together stay
    // within the range of one.
    if (std::abs(pad.x) > std::abs(v.x)) v.x = pad.x;
    if (std::abs(pad.y) > std::abs(v.y)) v.y = pad.y;
    return v;
}

std::vector<EventSystem::PointerSample> EventSystem::gatherPointerSamples() {
    const float height = static_cast<float>(UiSystem::screenSize().height);
    // Window y runs down from the top while widgets use y up: at a height of 1080, y 100 becomes
    // 980.
    auto toScreen = [height](Vec2 window) { return Vec2{window.x, height - window.y}; };
    std::vector<PointerSample> out;
    // The mouse gives a sample each frame even when still, which keeps its hover in step with
    // widgets that move or vanish under it.
    out.push_back({PointerEventData::kMouse, toScreen(Input::mousePosition()), Input::getKeyDown(KeyCode::Mouse0),
                   Input::getKeyUp(KeyCode::Mouse0)});
    for (const PointerEvent& t : Input::pointerEvents())
        out.push_back({t.id, toScreen(t.position), t.kind == PointerEvent::Kind::Down, t.kind == PointerEvent::Kind::Up});
    return out;
}
