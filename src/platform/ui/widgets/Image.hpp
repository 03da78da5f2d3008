#pragma once
#include <memory>
#include "platform/core/Texture.hpp"
#include "platform/ui/UiGraphic.hpp"

/// A coloured rectangle, optionally showing a picture (the sprite), optionally filled
/// only in part (progress bars).
class Image : public UiGraphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    enum class FillOrigin { Start, End }; ///< left or bottom / right or top

    std::shared_ptr<Texture> sprite; ///< none: plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1; ///< [0, 1], used by Filled
    /// Shrinks the drawn picture to keep its aspect ratio, centred in the rectangle.
    bool preserveAspect = false;

    /// Sizes the rectangle to the picture's own width and height (layout units).
    void setNativeSize();
    void draw(UiDrawList& list, const UiFrame& frame, float alpha) const override;
};
