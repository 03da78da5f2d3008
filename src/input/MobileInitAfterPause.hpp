#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class GameObject;

/// Takes the touch buttons away while the race is paused and brings them back on resume,
/// but only where they were shown to begin with.
class MobileInitAfterPause : public Component {
public:
    Ref<GameObject> MobileInputCanvas;
    bool b_MobileInputActivated = false; ///< the canvas was active when this started

    void onStart() override;
    /// Bound to the resume button.
    void ActivateMobileInput();
    /// The pause opens: the canvas hides, and what its buttons held is let go.
    void DeactivateMobileInput();
};
