#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class GameObject;
class Text;

/// Tells the player, once, when the preference store cannot keep what they do (a full
/// disk, a read-only data directory, an unreadable file): the message of the store shows
/// on a strip over every scene for a few seconds.
class StoreNotice : public Component {
public:
    Ref<GameObject> panel;
    Ref<Text> label;
    /// How long a message stays, in seconds of real time (a paused race still counts).
    float showSeconds = 8;

    void onCreate() override;
    void onFrame() override;

private:
    double until_ = -1; ///< real time the strip hides at
};
