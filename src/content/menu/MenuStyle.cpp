/*
 * Builds the menu's widgets out of scene objects and sets up how the focus moves between them. The
 * factories share a pattern: create an object under the parent, place it, add its components and
 * return the part the caller goes on to configure. Menu buttons, picture buttons and sliders pass
 * through feedback for tints, focus on hover and sounds, whose sources are looked up by name and
 * created on first use; sign buttons skip that step. The grid function links widgets by their
 * horizontal centres, so it has to run after they are placed.
 */
#include "content/menu/MenuStyle.hpp"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include "frontend/ButtonLook.hpp"
#include "frontend/FocusSounds.hpp"
#include "frontend/HoverFocus.hpp"
#include "frontend/hoverbutton.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Texture.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Slider.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "platform/ui/widgets/Toggle.hpp"

namespace MenuStyle {

namespace {
const Vec4 kDarkText{0.08f, 0.08f, 0.1f, 1};
const Vec4 kTrack{0.3f, 0.31f, 0.35f, 1};
const Vec4 kFill{0.85f, 0.85f, 0.88f, 1};
constexpr float kBoxSize = 34, kBoxInset = 14;

/// A tick drawn as two thick strokes, anti-aliased, white on clear; tinted by the image.
std::shared_ptr<Texture> checkPicture() {
    // Built once, on the first call, and shared by every check box afterwards.
    static const std::shared_ptr<Texture> picture = [] {
        constexpr int n = 64;
        const Vec2 a{0.2f, 0.52f}, b{0.42f, 0.74f}, c{0.82f, 0.26f}; // rows run downward
        std::vector<std::uint8_t> alpha(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const Vec2 p{(x + 0.5f) / n, (y + 0.5f) / n};
                const float d = std::min(Math::segmentDistance(p, a, b), Math::segmentDistance(p, b, c)) * n;
                // Opaque up to 4.5 pixels from the stroke's centre line and clear from 5.5, with a
                // ramp between that smooths the edge: at d = 5 the clamp gives 0.5, so about half
                // alpha. The strokes come out roughly 10 pixels wide in the 64 pixel picture.
                alpha[y * n + x] = static_cast<std::uint8_t>(std::lround(255 * std::clamp(5.5f - d, 0.0f, 1.0f)));
            }
        return std::make_shared<Texture>(n, n, Texture::Format::Alpha8, std::move(alpha));
    }();
    return picture;
}

AudioSource& uiSource(Scene& scene, Transform& parent, const std::string& name, std::shared_ptr<const AudioClip> clip,
                      float volume) {
    AudioSource& s = *scene.create(name, &parent).add<AudioSource>();
    s.clip = std::move(clip);
    s.playOnAwake = false;
    s.setVolume(volume);
    s.ignoreListenerPause = true; // the pause page must still answer
    return s;
}

/// The look shared by every focusable widget: the state tints and the sounds.
void feedback(Scene& scene, Selectable& widget) {
    widget.colors.normalColor = ButtonIdle;
    // Hovering moves the focus (HoverFocus), so the pointer's own tint stays near idle: a
    // widget the keys moved away from while the mouse rests on it must not stay lit.
    widget.colors.highlightedColor = ButtonHover;
    widget.colors.selectedColor = Focus;
    widget.colors.pressedColor = FocusPressed;
    widget.colors.disabledColor = {Locked.r, Locked.g, Locked.b, 0.6f};
    const Sounds s = sounds(scene);
    widget.gameObject().add<HoverFocus>()->widget = &widget;
    FocusSounds& keys = *widget.gameObject().add<FocusSounds>();
    // The members of Sounds are references, so these are the addresses of the scene's audio
    // sources, not of anything inside the local s, and they remain usable after this function
    // returns.
    keys.moveSound = &s.move;
    keys.submitSound = &s.submit;
}
} // namespace

GameObject& page(Scene& scene, Transform& canvas, const std::string& name) {
    GameObject& p = scene.create(name, &canvas);
    RectTransform::of(p).stretch();
    p.add<CanvasGroup>();
    p.setActive(false);
    return p;
}

Text& label(Scene& scene, Transform& parent, const std::string& name, const std::string& text, float size,
            Vec2 anchor, Vec2 position, Vec2 extent, TextAnchor align) {
    GameObject& obj = scene.create(name, &parent);
    RectTransform::of(obj).place(anchor, position, extent);
    Text& t = *obj.add<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    t.color = TextColor;
    // Text must not catch the pointer: a caption lies over its button and would otherwise take the
    // hover and the click meant for it.
    t.raycastTarget = false;
    return t;
}

Text& heading(Scene& scene, Transform& page, const std::string& text) {
    return label(scene, page, "Heading", text, HeadingSize, {0.5f, 1}, {0, -Margin - 40}, {1100, 70});
}

Image& panel(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 extent) {
    GameObject& obj = scene.create(name, &parent);
    RectTransform::of(obj).place(anchor, position, extent);
    Image& img = *obj.add<Image>();
    img.color = Panel;
    img.raycastTarget = false;
    return img;
}

Button& button(Scene& scene, Transform& parent, const std::string& name, const std::string& caption, Vec2 anchor,
               Vec2 position, std::function<void()> onClick, Vec2 extent) {
    GameObject& obj = scene.create(name, &parent);
    RectTransform::of(obj).place(anchor, position, extent);
    obj.add<Image>()->color = {1, 1, 1, 1};
    Button& b = *obj.add<Button>();
    // The image is white; the tints are the button's colours in each state.
    feedback(scene, b);
    // checkButton passes an empty function and leaves the click to its caller; an empty one is not
    // added as a listener.
    if (onClick) b.onClick.addListener(std::move(onClick));
    Text& t = label(scene, obj.transform, "Text", caption, ButtonSize, {0.5f, 0.5f}, {0, 0}, extent);
    RectTransform::of(t.gameObject()).stretch();
    ButtonLook& look = *obj.add<ButtonLook>();
    look.button = &b;
    look.label = &t;
    const Sounds s = sounds(scene);
    hoverbutton& hover = *obj.add<hoverbutton>();
    hover.clickonsound = &s.submit;
    hover.clickoffsound = &s.move;
    return b;
}

Image& picture(Scene& scene, Transform& parent, const std::string& name, Vec2 position, Vec2 extent, Vec4 color) {
    GameObject& obj = scene.create(name, &parent);
    RectTransform::of(obj).place({0.5f, 0.5f}, position, extent);
    Image& img = *obj.add<Image>();
    img.color = color;
    img.raycastTarget = false;
    return img;
}

Image& framedPicture(Scene& scene, Transform& parent, const std::string& name, Vec2 position, Vec2 extent) {
    // The frame is a plain white picture 8 pixels larger each way, which leaves a 4 pixel border:
    // a 448 × 252 picture gets a 456 × 260 frame. It is created first because it has to lie behind
    // the picture.
    picture(scene, parent, name + "_Frame", position, extent + Vec2{8}, Vec4{1, 1, 1, 0.9f});
    return picture(scene, parent, name, position, extent);
}

Button& pictureButton(Scene& scene, Transform& parent, const std::string& name, std::shared_ptr<Texture> picture,
                      Vec2 anchor, Vec2 position, Vec2 extent, std::function<void()> onClick, bool tintFocus) {
    GameObject& obj = scene.create(name, &parent);
    RectTransform::of(obj).place(anchor, position, extent);
    obj.add<Image>()->sprite = std::move(picture);
    Button& b = *obj.add<Button>();
    feedback(scene, b);
    const Vec4 white{1, 1, 1, 1};
    // These overrides have to follow feedback, which writes the same fields. Without tintFocus the
    // idle, hover and selected tints are all white, so the picture keeps its own colours and only
    // a press darkens it, to 85%.
    b.colors.normalColor = tintFocus ? Vec4{1, 1, 1, 0.85f} : white;
    b.colors.highlightedColor = b.colors.normalColor;
    b.colors.selectedColor = tintFocus ? Focus : white;
    b.colors.pressedColor = tintFocus ? FocusPressed : Vec4{0.85f, 0.85f, 0.85f, 1};
    if (onClick) b.onClick.addListener(std::move(onClick));
    return b;
}

Button& signButton(Scene& scene, Transform& parent, const std::string& name, std::shared_ptr<Texture> sign, Vec2 anchor,
                   Vec2 position, Vec2 extent, std::function<void()> onClick) {
    GameObject& obj = scene.create(name, &parent);
    RectTransform::of(obj).place(anchor, position, extent);
    obj.add<Image>()->sprite = std::move(sign);
    Button& b = *obj.add<Button>();
    // Calling feedback here would add HoverFocus, and the pointer would then put the focus on a
    // widget outside key navigation.
    b.navigation.mode = Navigation::Mode::None;
    b.colors.normalColor = {1, 1, 1, 0.75f};
    b.colors.highlightedColor = Focus;
    b.colors.pressedColor = FocusPressed;
    if (onClick) b.onClick.addListener(std::move(onClick));
    return b;
}

Image& checkBox(Scene& scene, Button& button) {
    GameObject& box = scene.create("Box", &button.transform());
    // The box's centre sits 14 + 17 = 31 pixels in from the button's right edge, which leaves a 14
    // pixel margin beside the 34 pixel box.
    RectTransform::of(box).place({1, 0.5f}, {-kBoxInset - kBoxSize / 2, 0}, {kBoxSize, kBoxSize});
    Image& frame = *box.add<Image>();
    frame.color = {1, 1, 1, 0.95f};
    frame.raycastTarget = false; // the button takes the pointer
    GameObject& mark = scene.create("Checkmark", &box.transform);
    RectTransform::of(mark).stretch(3, 3, 3, 3);
    Image& tick = *mark.add<Image>();
    tick.sprite = checkPicture();
    tick.color = kDarkText;
    tick.raycastTarget = false;
    return tick;
}

CheckButton checkButton(Scene& scene, Transform& parent, const std::string& name, const std::string& caption,
                        Vec2 anchor, Vec2 position, Vec2 extent) {
    Button& b = button(scene, parent, name, caption, anchor, position, {}, extent);
    Image& tick = checkBox(scene, b);
    // The toggle goes on the box, the tick's parent, so that the click stays with the button on
    // the outer object.
    Toggle& t = *tick.transform().parent()->gameObject().add<Toggle>();
    t.graphic = &tick;
    // With no transition the toggle tints nothing, and with navigation off the keys pass from
    // button to button without stopping on it.
    t.transition = Selectable::Transition::None;
    t.navigation.mode = Navigation::Mode::None;
    return {b, t};
}

Slider& sliderRow(Scene& scene, Transform& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                  Vec2 position, Vec2 extent) {
    Image& row = panel(scene, parent, "Row_" + name, anchor, position, extent);
    row.color = ButtonIdle;
    // A 20 pixel pad separates the left edge, the label, the slider and the right edge. A 560
    // pixel row gives the slider 560 × 0.55 = 308 pixels and the label 560 - 308 - 60 = 192, so
    // the label spans 20 to 212 and the slider 232 to 540.
    const float pad = 20, slider = extent.x * 0.55f;
    Text& text = label(scene, row.transform(), "Label", caption, ButtonSize, {0, 0.5f},
                       {pad + (extent.x - slider - 3 * pad) / 2, 0}, {extent.x - slider - 3 * pad, extent.y},
                       TextAnchor::MiddleLeft);

    GameObject& obj = scene.create(name, &row.transform());
    const float height = extent.y - 14, handleWidth = 22;
    RectTransform::of(obj).place({1, 0.5f}, {-pad - slider / 2, 0}, {slider, height});
    // Clear, but it takes the pointer over the whole height, so the thin track is easy to hit.
    obj.add<Image>()->color = {0, 0, 0, 0};
    // Leaves the middle 24% of the height for the track: a 58 pixel row gives a 44 pixel slider
    // and insets of 16.72, so a bar about 10.6 pixels thick. The fill area uses the same inset to
    // cover the track exactly.
    const float trackInset = height * 0.38f;
    GameObject& track = scene.create("Background", &obj.transform);
    RectTransform::of(track).stretch(0, trackInset, 0, trackInset);
    Image& trackImage = *track.add<Image>();
    trackImage.color = kTrack;
    trackImage.raycastTarget = false;
    GameObject& fillArea = scene.create("Fill Area", &obj.transform);
    RectTransform::of(fillArea).stretch(0, trackInset, 0, trackInset);
    GameObject& fill = scene.create("Fill", &fillArea.transform);
    RectTransform::of(fill).stretch();
    Image& fillImage = *fill.add<Image>();
    fillImage.color = kFill;
    fillImage.raycastTarget = false;
    // Inset by half a handle, so the handle stays on the track at both ends.
    GameObject& handleArea = scene.create("Handle Slide Area", &obj.transform);
    RectTransform::of(handleArea).stretch(handleWidth / 2, 0, handleWidth / 2, 0);
    GameObject& handle = scene.create("Handle", &handleArea.transform);
    RectTransform& handleRect = RectTransform::of(handle);
    handleRect.anchorMin = {0, 0};
    handleRect.anchorMax = {0, 1};
    handleRect.sizeDelta = {handleWidth, 0};
    Image& knob = *handle.add<Image>();
    knob.raycastTarget = false;

    Slider& s = *obj.add<Slider>();
    // The state tints go to the knob, not to the clear image that catches the pointer.
    s.targetGraphic = &knob;
    s.fillRect = &RectTransform::of(fill);
    s.handleRect = &handleRect;
    feedback(scene, s);
    s.colors.normalColor = {1, 1, 1, 1}; // a white handle on the dark row; yellow with the focus
    ButtonLook& look = *obj.add<ButtonLook>();
    look.button = &s;
    look.label = &text;
    look.focusedText = Focus; // the label sits on the dark row, not on the yellow
    return s;
}

Sounds sounds(Scene& scene) {
    // Found by name, so later calls in the same scene return the same three sources.
    GameObject* holder = scene.find("UI_Sounds");
    if (!holder) {
        holder = &scene.create("UI_Sounds");
        uiSource(scene, holder->transform, "Sound_Submit", AudioClip::menuSubmit(), 0.8f);
        uiSource(scene, holder->transform, "Sound_Move", AudioClip::menuMove(), 0.6f);
        uiSource(scene, holder->transform, "Sound_Refused", AudioClip::wrong(), 0.7f);
    }
    // The child names here have to stay the same as those given to uiSource above, since the
    // result is used at once without a check.
    auto source = [holder](const char* name) { return holder->transform.find(name)->gameObject().get<AudioSource>(); };
    return {*source("Sound_Submit"), *source("Sound_Move"), *source("Sound_Refused")};
}

namespace {
// Measured on the 1280 × 720 reference canvas, so the links do not depend on the window's real
// size.
float centreX(const Selectable& s) { return RectTransform::of(s.gameObject()).screenRect(1280, 720).center().x; }

Selectable* nearestAcross(const std::vector<Selectable*>& row, float x) {
    // The first of equals wins: from x = 640, widgets centred at 384 and 896 are both 256 away,
    // and the one listed first is taken. The row must not be empty, because the result is
    // dereferenced.
    return *std::min_element(row.begin(), row.end(), [x](const Selectable* a, const Selectable* b) {
        return std::fabs(centreX(*a) - x) < std::fabs(centreX(*b) - x);
    });
}
} // namespace

// Links are written only where there is somewhere to go: a single row leaves up and down as they
// were, and a lone widget keeps its left and right. Two calls can therefore combine on one widget,
// row setting its left and right and a later column adding up and down.
void grid(const std::vector<std::vector<Selectable*>>& rows) {
    const std::size_t n = rows.size();
    for (std::size_t r = 0; r < n; ++r) {
        const std::vector<Selectable*>& row = rows[r];
        const std::size_t m = row.size();
        for (std::size_t i = 0; i < m; ++i) {
            Navigation& nav = row[i]->navigation;
            nav.mode = Navigation::Mode::Explicit;
            if (m > 1) {
                // Adding m before subtracting keeps the unsigned index from dropping below zero:
                // with m = 3, i = 0 gives (0 + 3 - 1) % 3 = 2, the last widget.
                nav.selectOnLeft = row[(i + m - 1) % m];
                nav.selectOnRight = row[(i + 1) % m];
            }
            if (n > 1) {
                const float x = centreX(*row[i]);
                nav.selectOnUp = nearestAcross(rows[(r + n - 1) % n], x);
                nav.selectOnDown = nearestAcross(rows[(r + 1) % n], x);
            }
        }
    }
}

void column(const std::vector<Button*>& buttons) {
    std::vector<std::vector<Selectable*>> rows;
    // One widget per row, so grid sets only up and down.
    for (Button* b : buttons) rows.push_back({b});
    grid(rows);
}

void row(const std::vector<Button*>& buttons) { grid({std::vector<Selectable*>(buttons.begin(), buttons.end())}); }

} // namespace MenuStyle
