#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Text;

/// The pause page's line naming the human players' respawn keys as stored now, so that a
/// remapping made on the controls page shows as soon as the pause page is back.
class RespawnHintLine : public Component {
public:
    Ref<Text> text;

    void onFrame() override;
};
