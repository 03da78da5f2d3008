#pragma once
#include <string>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class LapCounter;
class Text;

/// Stand-in content of the race result pages (arcade, time-trial and championship)
/// until the results board exists: the race board read from the lap counter, kept fresh
/// while the page is shown.
class RaceResultPlaceholder : public Component {
public:
    Ref<Text> txt_Board;
    /// Found on "StartLine_lapCounter" at start when empty.
    Ref<LapCounter> lapCounter;

    void onStart() override;
    void onFrame() override;

    /// One line per listed car, ordered by position: "1. name  Player 1  1:02:345";
    /// a car that has not finished shows "--" for its time.
    std::string boardText() const;
};
