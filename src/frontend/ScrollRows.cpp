/*
 * Keeps the index of the top row in `first` and turns it into a height for `content`, so whatever
 * changes `first` must call place() afterwards.
 */
#include "frontend/ScrollRows.hpp"
#include <algorithm>
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Text.hpp"

void ScrollRows::onFrame() {
    if (!column || column->text == listed_) return;
    listed_ = column->text;
    reset();
}

void ScrollRows::onMove(const UiEventData& e) {
    if (e.moveDir == MoveDirection::Up) scrollBy(-1);
    if (e.moveDir == MoveDirection::Down) scrollBy(1);
}

// Counts line ends, so a last line without one is not counted.
int ScrollRows::rowCount() const {
    return column ? static_cast<int>(std::count(column->text.begin(), column->text.end(), '\n')) : 0;
}

void ScrollRows::scrollBy(int rows) {
    // With 25 rows and 10 visible, `first` stays within 0 to 15; a list shorter than the window
    // stays at 0.
    first = std::clamp(first + rows, 0, std::max(0, rowCount() - visibleRows));
    place();
}

void ScrollRows::reset() {
    first = 0;
    place();
}

void ScrollRows::place() {
    if (!content || !column || !column->font) return;
    const float step = column->font->lineHeight(column->fontSize) * column->lineSpacing;
    RectTransform::of(*content).anchoredPosition.y = top + step * static_cast<float>(first);
}
