#pragma once
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class Image;
class Selectable;
class Text;

/// Keeps a button's label readable on its tint: dark text while the button is focused or
/// pressed (the tint is the warm yellow then), light text otherwise; an icon likewise.
class ButtonLook : public Component {
public:
    Ref<Selectable> button;
    Ref<Text> label;
    Ref<Image> icon; ///< optional picture on the button, coloured as the label
    Vec4 normalText{1, 1, 1, 1};
    Vec4 focusedText{0.08f, 0.08f, 0.1f, 1};

    void onLateFrame() override;
};
