#pragma once

class EventSystem;

/// The event system submits the focused widget itself on Return and pad A, before any
/// component runs; the menus' own pad handling must not act on that press a second time.
class MenuSubmit {
public:
    /// True when `events` has already submitted this frame's press to the focused widget.
    static bool submittedThisFrame(const EventSystem& events);
};
