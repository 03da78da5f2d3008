/*
 * Gives a widget its focus, colour state and keyboard navigation. Its state isn't stored:
 * currentState() works it out afresh from the event system, and applyTint() turns it into the
 * target graphic's tint once per late frame. Focus lives in the event system too, so select() only
 * hands over the game object. A move event runs through navigate() to one of the four direction
 * lookups, which return an explicit neighbour or search the scene by screen position.
 */
#include "platform/ui/widgets/Selectable.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/events/EventSystem.hpp"

namespace {
// Both widgets of a comparison are measured in screen space through this, so widgets with
// different parents can be compared.
UiRect screenRectOf(const Selectable& s) {
    const ScreenSize size = UiSystem::screenSize();
    return RectTransform::frameOf(s.gameObject(), size.width, size.height).screenRect();
}
} // namespace

void Selectable::onCreate() {
    RectTransform::of(gameObject());
    if (!targetGraphic) targetGraphic = gameObject().get<UiGraphic>();
}

void Selectable::onLateFrame() { applyTint(); }

// The widget's own switch and the canvas group effect must both allow it; either one alone is
// enough to disable the widget.
bool Selectable::isInteractable() const {
    return interactable && CanvasGroup::effectOn(gameObject()).interactable;
}

// The order of the tests sets the priority. Disabled beats everything, and a focused widget under
// the pointer shows Selected, not Highlighted. Pressed needs the pointer to be still over the
// widget: dragging off while holding falls back to Selected or Normal.
Selectable::State Selectable::currentState() const {
    if (!isInteractable()) return State::Disabled;
    const EventSystem* es = EventSystem::current();
    if (!es) return State::Normal;
    const GameObject& me = gameObject();
    if (es->isPressing(me) && es->isPointerOver(me)) return State::Pressed;
    if (es->currentSelectedGameObject() == &me) return State::Selected;
    if (es->isPointerOver(me)) return State::Highlighted;
    return State::Normal;
}

void Selectable::applyTint() {
    // Looked up again while empty, so a graphic added after onCreate() is still picked up.
    if (!targetGraphic) targetGraphic = gameObject().get<UiGraphic>();
    UiGraphic* g = targetGraphic.get();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        // Writing all ones each frame keeps the last state colour from sticking when the
        // transition is switched away from ColorTint at run time.
        g->tint = Vec4{1};
        return;
    }
    Vec4 c = colors.normalColor;
    switch (currentState()) {
    case State::Normal: break;
    case State::Highlighted: c = colors.highlightedColor; break;
    case State::Pressed: c = colors.pressedColor; break;
    case State::Selected: c = colors.selectedColor; break;
    case State::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha as well as the colour, and the clamp holds each channel in [0,
    // 1]: 0.8 with a multiplier of 1.5 gives 1.2, stored as 1.
    g->tint = glm::clamp(c * colors.colorMultiplier, Vec4{0}, Vec4{1});
}

void Selectable::select() {
    if (EventSystem* es = EventSystem::current()) es->setSelectedGameObject(&gameObject());
}

// A press also takes focus, except with navigation mode None, which keeps the widget out of focus
// for pointer and keys alike.
void Selectable::onPointerDown(const PointerEventData&) {
    if (isInteractable() && navigation.mode != Navigation::Mode::None) select();
}

void Selectable::onMove(const UiEventData& e) { navigate(e.moveDir); }

void Selectable::navigate(MoveDirection dir) {
    Selectable* next = nullptr;
    switch (dir) {
    case MoveDirection::Up: next = findSelectableOnUp(); break;
    case MoveDirection::Down: next = findSelectableOnDown(); break;
    case MoveDirection::Left: next = findSelectableOnLeft(); break;
    case MoveDirection::Right: next = findSelectableOnRight(); break;
    case MoveDirection::None: break;
    }
    // Without an active neighbour nothing is selected, so focus stays where it is.
    if (next && next->isActiveAndEnabled()) next->select();
}

namespace {
// None and Explicit both yield false here; the callers deal with Explicit before asking.
bool allows(Navigation::Mode m, bool horizontal) {
    using M = Navigation::Mode;
    return m == M::Automatic || (horizontal ? m == M::Horizontal : m == M::Vertical);
}
} // namespace

// An explicit neighbour is returned as set, even when empty; there is no fallback to the search.
// The other three directions work the same way.
Selectable* Selectable::findSelectableOnUp() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnUp.get();
    return allows(navigation.mode, false) ? findSelectable({0, 1}) : nullptr;
}

Selectable* Selectable::findSelectableOnDown() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnDown.get();
    return allows(navigation.mode, false) ? findSelectable({0, -1}) : nullptr;
}

Selectable* Selectable::findSelectableOnLeft() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnLeft.get();
    return allows(navigation.mode, true) ? findSelectable({-1, 0}) : nullptr;
}

Selectable* Selectable::findSelectableOnRight() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnRight.get();
    return allows(navigation.mode, true) ? findSelectable({1, 0}) : nullptr;
}

Selectable* Selectable::findSelectable(Vec2 dir) const {
    if (dir == Vec2{0}) return nullptr;
    dir = glm::normalize(dir);
    const UiRect mine = screenRectOf(*this);
    // Start from the point of this widget's edge that faces the direction.
    const Vec2 edgeDir = dir / std::max(std::abs(dir.x), std::abs(dir.y));
    // Scaling by the larger component puts the start on the rectangle's border: (0, 1) gives the
    // middle of the top edge, a diagonal gives a corner.
    const Vec2 from = mine.center() + mine.size() * edgeDir * 0.5f;
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : gameObject().scene().findAll<Selectable>()) {
        if (s == this || !s->enabled || !s->isInteractable() || s->navigation.mode == Navigation::Mode::None) continue;
        const Vec2 to = screenRectOf(*s).center() - from;
        const float along = glm::dot(dir, to);
        // Drops candidates behind or exactly beside the start point. It also covers a centre lying
        // on that point, where the division below would be by zero.
        if (along <= 0) continue;
        // Straight ahead at distance 100 scores 100 / 10000 = 0.01. At 45 degrees and distance 50
        // it is about 35.4 / 2500 = 0.014, so the nearer, slanted one wins.
        const float score = along / glm::dot(to, to); // cos(angle) / distance
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}
