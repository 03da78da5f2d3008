#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Selectable;

/// Gives a page's main action the focus whenever the page is shown and nothing on screen
/// holds it (the last focus went with the page that was hidden), so keyboard and pad
/// players always have somewhere to start.
class PageFocus : public Component {
public:
    Ref<Selectable> first;

    void onFrame() override;
};
