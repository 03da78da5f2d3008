#pragma once
#include <memory>
#include "platform/core/Math.hpp"

class Texture;

/// The selection screen's championship badge, drawn on the CPU: a medal in the
/// championship's colour with a white cup on it. The locked badge is the same picture
/// greyed, so a locked championship stays recognisable.
namespace ChampionshipIcon {
inline constexpr int kSize = 128; ///< pixels, square
std::shared_ptr<Texture> draw(const Vec4& color, bool greyed);
} // namespace ChampionshipIcon
