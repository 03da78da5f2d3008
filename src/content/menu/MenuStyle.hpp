#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/ui/UiTextLayout.hpp"

class AudioSource;
class Button;
class GameObject;
class Image;
class Scene;
class Selectable;
class Slider;
class Text;
class Texture;
class Toggle;
class Transform;

/// The one look of every menu page: dark translucent panels, white text, the warm yellow
/// for focus, DejaVu Sans at the sizes below, on a 1280 × 720 reference canvas.
namespace MenuStyle {
inline const Vec4 Panel{0, 0, 0, 0.55f};
/// The clear colour behind the menu pages.
inline const Vec4 Backdrop{0.08f, 0.1f, 0.14f, 1};
inline const Vec4 ButtonIdle{0.12f, 0.13f, 0.16f, 0.85f};
inline const Vec4 ButtonHover{0.2f, 0.21f, 0.25f, 0.9f};
inline const Vec4 Focus{0.96f, 0.76f, 0.2f, 1};
inline const Vec4 FocusPressed{0.8f, 0.6f, 0.12f, 1};
inline const Vec4 TextColor{1, 1, 1, 1};
inline const Vec4 Warning{0.86f, 0.16f, 0.14f, 1};
inline const Vec4 Locked{0.45f, 0.45f, 0.48f, 1};
inline constexpr float TitleSize = 64, HeadingSize = 40, ButtonSize = 30, RowSize = 26, HintSize = 20;
inline constexpr float Margin = 24;
inline const Vec2 ButtonExtent{300, 58};
inline constexpr float ButtonGap = 16;

/// A full-screen page (a CanvasGroup, hidden until the page manager shows it).
GameObject& page(Scene& scene, Transform& canvas, const std::string& name);
/// The page heading, centred at the top.
Text& heading(Scene& scene, Transform& page, const std::string& text);
/// A label placed by anchor and position (pixels from the anchor, y up).
Text& label(Scene& scene, Transform& parent, const std::string& name, const std::string& text, float size,
            Vec2 anchor, Vec2 position, Vec2 extent, TextAnchor align = TextAnchor::MiddleCenter);
/// A dark translucent panel; not a pointer target.
Image& panel(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 extent);
/// A picture placed by its centre (pixels from the middle of the parent); not a pointer target.
Image& picture(Scene& scene, Transform& parent, const std::string& name, Vec2 position, Vec2 extent,
               Vec4 color = Vec4{1});
/// A picture framed in white.
Image& framedPicture(Scene& scene, Transform& parent, const std::string& name, Vec2 position, Vec2 extent);
/// A track's picture on a page of its own (unlock, loading, press any key), pixels.
inline const Vec2 PagePicture{448, 252};
/// A menu button: dark with white text, yellow with dark text while focused or hovered. It
/// grows under the pointer and shrinks while pressed, clicks on press and on submit, and
/// ticks softly when the focus moves on from it.
Button& button(Scene& scene, Transform& parent, const std::string& name, const std::string& caption, Vec2 anchor,
               Vec2 position, std::function<void()> onClick, Vec2 extent = ButtonExtent);
/// A button that is a picture (white on clear, tinted): with `tintFocus` it turns the warm
/// yellow while focused; without, it keeps its own colours and something beside it must
/// show the focus. It takes the focus under the pointer and sounds as the buttons do.
Button& pictureButton(Scene& scene, Transform& parent, const std::string& name, std::shared_ptr<Texture> picture,
                      Vec2 anchor, Vec2 position, Vec2 extent, std::function<void()> onClick, bool tintFocus = true);
/// A sign that acts when clicked or touched (an arrow beside a list or a wheel): white,
/// yellow under the pointer, never reached by the keys, which have their own way there.
Button& signButton(Scene& scene, Transform& parent, const std::string& name, std::shared_ptr<Texture> sign, Vec2 anchor,
                   Vec2 position, Vec2 extent, std::function<void()> onClick);
/// A menu button with a check box at its right end. The toggle shows the state and takes no
/// input of its own: the caller says what the button's click does to it.
struct CheckButton {
    Button& button;
    Toggle& toggle;
};
CheckButton checkButton(Scene& scene, Transform& parent, const std::string& name, const std::string& caption,
                        Vec2 anchor, Vec2 position, Vec2 extent = ButtonExtent);
/// A white check box at the right end of a button; returns its check mark (shown by default).
Image& checkBox(Scene& scene, Button& button);
/// A row with a label at its left and a slider from 0 to 1 at its right: the handle and the
/// label turn yellow while the slider has the focus, and each step ticks.
Slider& sliderRow(Scene& scene, Transform& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                  Vec2 position, Vec2 extent = ButtonExtent);
/// The menu sounds of the scene, made the first time they are asked for.
struct Sounds {
    AudioSource& submit;
    AudioSource& move;
    AudioSource& refused; ///< a choice that cannot be made (a locked one)
};
Sounds sounds(Scene& scene);
/// Explicit up/down navigation through `buttons` in order, wrapping at both ends.
void column(const std::vector<Button*>& buttons);
/// Explicit left/right navigation through `buttons` in order, wrapping at both ends.
void row(const std::vector<Button*>& buttons);
/// Rows top to bottom: left/right wrap within a row of more than one; up/down wrap through the
/// rows and land on the widget of the next row nearest across (buttons, sliders, toggles).
void grid(const std::vector<std::vector<Selectable*>>& rows);
} // namespace MenuStyle
