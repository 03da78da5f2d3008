/*
 * Builds two linked pages: options, with the sound controls and the ways on to graphics and
 * controls, and graphics, with quality, screen size and full screen. Both stack their rows at a
 * fixed pitch around the page's centre, then list the widgets in the same top-to-bottom order for
 * the focus grid. On the graphics page the buttons act through QualitySelector, which is also
 * handed the check marks, the size text and the toggle.
 */
#include <string>
#include "audio/ManageAudio.hpp"
#include "audio/MenuMusic.hpp"
#include "content/menu/MenuPages.hpp"
#include "content/menu/MenuStyle.hpp"
#include "content/menu/PageLinks.hpp"
#include "content/menu/TouchOption.hpp"
#include "content/menu/VolumeControls.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/PageFocus.hpp"
#include "frontend/QualitySelector.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Display.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Slider.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "platform/ui/widgets/Toggle.hpp"

namespace {
// From one row's centre to the next: 58 + 16 = 74 pixels.
const float kPitch = MenuStyle::ButtonExtent.y + MenuStyle::ButtonGap;
const Vec2 kCentre{0.5f, 0.5f};
const Vec2 kOptionsRow{560, MenuStyle::ButtonExtent.y};
/// Three buttons of a graphics row side by side.
const Vec2 kGraphicsButton{240, MenuStyle::ButtonExtent.y};
const float kGraphicsColumn = 240 + MenuStyle::ButtonGap;
// Three columns of 256 pixels less the last gap: 3 × 256 - 16 = 752.
const Vec2 kGraphicsRow{3 * kGraphicsColumn - MenuStyle::ButtonGap, MenuStyle::ButtonExtent.y};
constexpr float kMusicVolume = 0.35f;

/// The menu's music: a soft loop, faded in when the menu opens, under the master volume.
void music(Scene& scene) {
    GameObject& obj = scene.create("Menu_Music");
    AudioSource& source = *obj.add<AudioSource>();
    source.clip = AudioClip::menuMusic();
    source.loop = true;
    source.playOnAwake = false;
    source.setVolume(kMusicVolume);
    obj.add<ManageAudio>();
    obj.add<MenuMusic>();
}
} // namespace

GameObject& MenuPages::options(MenuBuild& b) {
    // The master volume is applied when the page is made, not when it is first shown, so
    // that the whole menu plays at the stored volume: its start waits for the page's widgets.
    Scene::Batch batch(b.scene);
    // The batch lasts until the function returns, so it is still open while the volume controls
    // are built.
    music(b.scene);
    GameObject& p = MenuStyle::page(b.scene, b.canvas, "Page_Options");
    MenuStyle::heading(b.scene, p.transform, "Options");

    const VolumeControls sound =
        VolumeControls::build(b.scene, p.transform, kCentre, {0, 2 * kPitch}, {0, kPitch}, kOptionsRow);

    Button& graphics = MenuStyle::button(b.scene, p.transform, "Btn_Graphics", "Graphics", kCentre, {0, 0},
                                         PageLinks::to(b.menu, MenuPage::Graphics), kOptionsRow);
    Button& controls = MenuStyle::button(b.scene, p.transform, "Btn_Controls", "Controls", kCentre, {0, -kPitch},
                                         PageLinks::to(b.menu, MenuPage::Controls), kOptionsRow);
    Button& touch = TouchOption::build(b.scene, p.transform, kCentre, {0, -2 * kPitch}, kOptionsRow);
    Button& back = PageLinks::back(b, p, MenuPage::Hub);

    // Each row holds one widget, so grid writes no left or right links here, not even for the
    // volume slider.
    MenuStyle::grid({{&sound.volume}, {&sound.mute}, {&graphics}, {&controls}, {&touch}, {&back}});
    p.add<PageFocus>()->first = &sound.volume;
    return p;
}

GameObject& MenuPages::graphics(MenuBuild& b) {
    GameObject& p = MenuStyle::page(b.scene, b.canvas, "Page_Graphics");
    MenuStyle::heading(b.scene, p.transform, "Graphics");
    QualitySelector& selector = *p.add<QualitySelector>();
    // The click handlers outlive this function, so they hold a Ref and test it before each use
    // instead of keeping a plain reference to the selector.
    Ref<QualitySelector> chooser = &selector;
    const float hint = MenuStyle::RowSize + 8;

    // Each caption gets a 34 pixel line above its row. Here its centre is 148 + 37 + 17 = 202, so
    // it spans 185 to 219 and clears the buttons' top edge at 177 by 8 pixels.
    const float qualityY = 2 * kPitch;
    MenuStyle::label(b.scene, p.transform, "Label_Quality", "Quality", MenuStyle::RowSize, kCentre,
                     {0, qualityY + kPitch / 2 + hint / 2}, {kGraphicsRow.x, hint});
    std::vector<Selectable*> quality;
    const std::vector<std::string> levels = Display::qualityNames();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int level = static_cast<int>(i);
        // Centres the columns whatever the number of levels: three stand at -256, 0 and 256, two
        // at -128 and 128.
        const float x = (static_cast<float>(i) - (static_cast<float>(levels.size()) - 1) / 2) * kGraphicsColumn;
        Button& q = MenuStyle::button(b.scene, p.transform, "Btn_Quality_" + levels[i], levels[i], kCentre, {x, qualityY},
                                      [chooser, level] { if (chooser) chooser->ChooseQualitySettings(level); },
                                      kGraphicsButton);
        // Pushed in level order, so a mark's position in the list equals the level number its
        // button passes.
        selector.l_QualityCheckmarks.push_back(&MenuStyle::checkBox(b.scene, q).gameObject());
        quality.push_back(&q);
    }

    // One pitch down plus room for the second caption: 148 - 74 - 34 = 40.
    const float sizeY = qualityY - kPitch - hint;
    MenuStyle::label(b.scene, p.transform, "Label_ScreenSize", "Screen size", MenuStyle::RowSize, kCentre,
                     {0, sizeY + kPitch / 2 + hint / 2}, {kGraphicsRow.x, hint});
    Button& previous = MenuStyle::button(b.scene, p.transform, "Btn_SizePrevious", "Previous", kCentre,
                                         {-kGraphicsColumn, sizeY}, [chooser] { if (chooser) chooser->ChooseResolution(-1); },
                                         kGraphicsButton);
    Image& sizePanel = MenuStyle::panel(b.scene, p.transform, "Panel_Resolution", kCentre, {0, sizeY}, kGraphicsButton);
    Text& size = MenuStyle::label(b.scene, sizePanel.transform(), "Txt_Resolution", "", MenuStyle::ButtonSize, kCentre,
                                  {0, 0}, kGraphicsButton);
    selector.txt_Resolution = &size;
    Button& next = MenuStyle::button(b.scene, p.transform, "Btn_SizeNext", "Next", kCentre, {kGraphicsColumn, sizeY},
                                     [chooser] { if (chooser) chooser->ChooseResolution(1); }, kGraphicsButton);

    MenuStyle::CheckButton fullScreen =
        MenuStyle::checkButton(b.scene, p.transform, "Btn_FullScreen", "Full screen", kCentre, {0, sizeY - kPitch}, kGraphicsRow);
    selector.tgl_FullScreen = &fullScreen.toggle;
    // Taken at Apply, with the screen size.
    Ref<Toggle> fullScreenRef = &fullScreen.toggle;
    // checkButton gives its button no click action, so the flip of the toggle is added here.
    fullScreen.button.onClick.addListener([fullScreenRef] { if (fullScreenRef) fullScreenRef->setIsOn(!fullScreenRef->isOn()); });
    Button& apply = MenuStyle::button(b.scene, p.transform, "Btn_Apply", "Apply", kCentre, {0, sizeY - 2 * kPitch},
                                      [chooser] { if (chooser) chooser->ValidateResolution(); });
    Button& back = PageLinks::back(b, p, MenuPage::Options);

    // Previous and Next stand 256 pixels either side of the middle, so moving up from the centred
    // full screen button is a tie, which goes to Previous because it is listed first. There must
    // be at least one quality level, both for the grid and for front() below.
    MenuStyle::grid({quality, {&previous, &next}, {&fullScreen.button}, {&apply}, {&back}});
    p.add<PageFocus>()->first = quality.front();
    return p;
}
