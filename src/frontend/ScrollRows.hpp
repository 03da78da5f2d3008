#pragma once
#include <string>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/events/SelectHandler.hpp"

class GameObject;
class Text;

/// A list taller than its window, scrolled a row at a time: up and down while the button
/// it sits on has the focus, or `scrollBy` from buttons of the pointer. The rows that
/// leave the window are hidden by what the page draws over its edges.
class ScrollRows : public Component, public SelectHandler {
public:
    /// Moved up by whole rows; holds the list's columns.
    Ref<GameObject> content;
    /// A column of the list: its lines are counted and measured.
    Ref<Text> column;
    /// Position of `content` (y, page units) with the first row at the top of the window.
    float top = 0;
    /// Rows the window shows.
    int visibleRows = 10;
    /// Index of the first row shown.
    int first = 0;

    /// Back to the first row whenever the list is filled anew.
    void onFrame() override;
    void onMove(const UiEventData& e) override;
    /// Scrolls `rows` down (negative: up), never past either end.
    void scrollBy(int rows);
    /// Back to the first row.
    void reset();
    /// Lines in the column.
    int rowCount() const;

private:
    std::string listed_;
    void place();
};
