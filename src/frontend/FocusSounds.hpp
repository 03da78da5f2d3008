#pragma once
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/events/SelectHandler.hpp"

class AudioSource;

/// The keyboard and pad side of a widget's feedback: a soft tick for every move the
/// focused widget hears (arrow keys, stick, d-pad) and a click when it is submitted.
class FocusSounds : public Component, public SelectHandler {
public:
    Ref<AudioSource> moveSound;   ///< optional
    Ref<AudioSource> submitSound; ///< optional

    void onMove(const UiEventData&) override;
    void onSubmit(const UiEventData&) override;
};
