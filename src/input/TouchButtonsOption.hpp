#pragma once
#include <string>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Text;

/// The "Touch buttons" option: its caption says whether races show the touch buttons and
/// follows the store while shown (the default changes as touch screens come and go);
/// Switch flips the setting.
class TouchButtonsOption : public Component {
public:
    Ref<Text> caption;

    void onStart() override { onFrame(); }
    void onFrame() override;
    void Switch();
    /// "Touch buttons: On" or "Touch buttons: Off".
    static std::string captionFor(bool on);
};
