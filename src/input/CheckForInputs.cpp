/*
 * Watches the keys each frame for two requests: a pad's validate button clicks the focused button,
 * and a pause key opens or leaves the pause page. Bindings of players 1 and 2 are cached as key
 * names by updateInputs and compared with the names of the keys that went down. Validation is
 * tried first and ends the frame when it is taken, so one press cannot also pause. F_OpenMenu then
 * decides between pausing and resuming from the menu's current page.
 */
#include "input/CheckForInputs.hpp"
#include "frontend/Menu_Manager.hpp"
#include "input/BindingKey.hpp"
#include "input/MenuSubmit.hpp"
#include "input/MobileInitAfterPause.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "race/PauseManager.hpp"
#include "race/RacePage.hpp"

namespace {
// A named string because firstKeyDownNamed takes pointers to the names it looks for.
const std::string kKeyP = "P";
}

void CheckForInputs::onStart() {
    if (GameObject* es = gameObject().scene().find("EventSystem")) eventSystem = es->get<EventSystem>();
    if (!eventSystem) Log::line("VKZ Creator : CheckForInputs needs the scene object EventSystem with an event system");
    updateInputs();
}

// The cached names do not follow later changes in Prefs until this runs again, which is why
// F_OpenMenu calls it too.
void CheckForInputs::updateInputs() {
    inputValidateJoystick1 = Prefs::getString(BindingKey::make(1, BindingKey::kPad, BindingKey::Validate));
    inputValidateJoystick2 = Prefs::getString(BindingKey::make(2, BindingKey::kPad, BindingKey::Validate));
    inputPauseJoystick1 = Prefs::getString(BindingKey::make(1, BindingKey::kPad, BindingKey::PauseAction));
    inputPauseJoystick2 = Prefs::getString(BindingKey::make(2, BindingKey::kPad, BindingKey::PauseAction));
}

// When several wanted keys go down together, the order of allKeyCodes decides, not the order of
// the names. An empty binding matches nothing.
KeyCode CheckForInputs::firstKeyDownNamed(std::initializer_list<const std::string*> names) {
    if (!Input::anyKeyDown()) return KeyCode::None;
    for (KeyCode k : allKeyCodes()) {
        if (!Input::getKeyDown(k)) continue;
        const char* n = keyName(k);
        for (const std::string* want : names)
            if (!want->empty() && *want == n) return k;
    }
    return KeyCode::None;
}

void CheckForInputs::onFrame() {
    // Without an event system nothing counts as focused, so the validate branch is skipped and a
    // pause key still works.
    GameObject* focused = eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
    // The focus may still name a button of a page that has gone (the pause page's Resume):
    // nothing on screen is focused then.
    if (focused && !focused->activeInHierarchy()) focused = nullptr;
    bool anyDown = Input::anyKeyDown();
    KeyCode validate = firstKeyDownNamed({&inputValidateJoystick1, &inputValidateJoystick2});
    // Looking for "Button" in the name keeps keyboard keys and pad axes out of this branch.
    if (anyDown && focused && focused->tag == "Untagged" &&
        std::string(keyName(validate)).find("Button") != std::string::npos && gamepadValidate(focused, validate))
        return;

    KeyCode pause = firstKeyDownNamed({&inputPauseJoystick1, &inputPauseJoystick2, &kKeyP});
    std::string pauseName = keyName(pause);
    bool isP = pause == KeyCode::P;
    bool isButton = pauseName.find("Button") != std::string::npos;
    bool onPauseWidget = focused && focused->tag == "btn_Pause";
    // While a widget other than the pause button has the focus, pause keys are ignored.
    bool request = ((anyDown && !focused) || onPauseWidget) && (isP || isButton);
    if (request && pauseAllowed()) F_OpenMenu();
}

// Matches the key against the pads listed by Input: with one pad listed, "Joystick1Button0" is
// found but "Joystick2Button0" is not. Returns true on a match even if no click was made, so the
// press counts as used.
bool CheckForInputs::gamepadValidate(GameObject* focused, KeyCode validate) {
    std::vector<std::string> pads = Input::getJoystickNames();
    std::string name = keyName(validate);
    for (std::size_t i = 0; i < pads.size(); ++i) {
        for (int b = 0; b < 20; ++b) {
            if (name != "Joystick" + std::to_string(i + 1) + "Button" + std::to_string(b)) continue;
            // Pad A is also "Submit": a second click would run the button twice.
            const bool submitted = MenuSubmit::submittedThisFrame(*eventSystem);
            eventSystem->sendNavigationEvents = false;
            // The "Mute" widget's sound switch is a button too: its click toggles the sound.
            if (auto* button = focused->get<Button>(); button && !submitted) button->press();
            // Restored before returning, or the event system would go on without navigation
            // events.
            eventSystem->sendNavigationEvents = true;
            return true;
        }
    }
    return false;
}

// With neither panel assigned, pausing is allowed; with both, each must be hidden; with only one
// assigned, it is refused.
bool CheckForInputs::pauseAllowed() const {
    if (!obj_Result && !obj_SaveYourScore) return true;
    if (obj_Result && obj_SaveYourScore)
        return !obj_Result->activeInHierarchy() && !obj_SaveYourScore->activeInHierarchy();
    return false;
}

void CheckForInputs::F_OpenMenu() {
    updateInputs();
    Scene& s = gameObject().scene();
    if (GameObject* canvas = s.find("Canvas_MainMenu")) {
        // The canvas may lack a Menu_Manager; the page change is then skipped but the race still
        // pauses below.
        auto* menu = canvas->get<Menu_Manager>();
        // Asked again while the pause page is up, the same key resumes the race.
        if (menu && menu->CurrentPage == RacePage::Pause && !menu->List_GroupCanvas.empty()) {
            if (GameObject* pm = s.find("PauseManager"))
                if (auto* p = pm->get<PauseManager>()) p->Resume();
            if (mobileInput) mobileInput->ActivateMobileInput();
            return;
        }
        if (menu) menu->GoToOtherPageWithHisNumber(RacePage::Pause);
        // Focus goes to a widget of the menu, so that keyboard and pad have a starting point
        // there.
        if (GameObject* sound = s.find("btn_Sound"); sound && eventSystem) {
            eventSystem->setSelectedGameObject(sound);
            eventSystem->submitButton = "Submit";
        }
    }
    // Outside the canvas block, so the race pauses even in a scene without "Canvas_MainMenu".
    if (mobileInput) mobileInput->DeactivateMobileInput();
    if (GameObject* pm = s.find("PauseManager"))
        if (auto* p = pm->get<PauseManager>()) p->PauseGame();
}
