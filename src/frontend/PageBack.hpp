#pragma once
#include <cstdint>
#include <string>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Button;

/// The back action of a menu page: Escape or a pad's B (the "Cancel" button) presses the
/// page's back button while the page is shown, whatever holds the focus, unless menu
/// navigation is off (the page waits for a key of its own, as a rebind does).
class PageBack : public Component {
public:
    Ref<Button> button;
    std::string cancelButton = "Cancel";

    void onFrame() override;

private:
    /// The frame this last ran in: a page that was not shown the frame before has just
    /// been opened, maybe by this very press on the page it replaced.
    std::uint64_t lastFrame_ = 0;
    bool ranBefore_ = false;
    bool navigating_ = true; ///< menu navigation was on last frame
};
