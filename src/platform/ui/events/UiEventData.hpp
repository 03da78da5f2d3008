#pragma once

/// Kinds of widget events, as listed by event triggers.
enum class UiEventType {
    PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag,
    Select, Deselect, Move, Submit, Cancel,
};
inline constexpr int kUiEventTypeCount = static_cast<int>(UiEventType::Cancel) + 1;

/// Direction of a navigation move (arrow keys, stick, d-pad).
enum class MoveDirection { None, Left, Up, Right, Down };

/// What every widget event carries.
struct UiEventData {
    UiEventType type = UiEventType::Select;
    /// Set for Move events.
    MoveDirection moveDir = MoveDirection::None;
};
