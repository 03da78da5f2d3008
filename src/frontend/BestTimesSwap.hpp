#pragma once
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Button;
class GameObject;

/// On the track page: in a time trial, which has no bots, the best-times button takes the
/// place of the difficulty in the button column. Kept up to date while the page shows, as
/// the mode is chosen after the menu starts.
class BestTimesSwap : public Component {
public:
    Ref<Button> bestTimes;
    Ref<Button> difficulty;
    /// Shown and hidden with the difficulty button (its value label).
    std::vector<Ref<GameObject>> withDifficulty;
    /// The buttons above and below the swapped place in the column.
    Ref<Button> above, below;

    void onFrame() override;
};
