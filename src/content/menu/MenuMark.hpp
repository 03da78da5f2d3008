#pragma once
#include <memory>

class Texture;

/// Small signs of the menu drawn on the CPU, white on a clear ground and tinted by the image
/// that shows them: the padlock over locked things and the arrows of the carousel and of
/// the focused button.
class MenuMark {
public:
    static std::shared_ptr<Texture> padlock(int size);
    /// A solid triangle pointing right, or left.
    static std::shared_ptr<Texture> arrow(int size, bool right);
    /// The same pointing down, or up.
    static std::shared_ptr<Texture> arrowVertical(int size, bool down);
};
