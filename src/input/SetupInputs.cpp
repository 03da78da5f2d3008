/*
 * Runs the key remapping page: it shows both players' bindings, opens a prompt on a row and stores
 * the key that answers. onFrame() spots the press on the focused row, and ChangeInput() starts a
 * keyboard or gamepad routine, which stores the answer or shows a refusal through NewTextInfo().
 * endWait() closes the prompt and redraws the rows. ListOfInputs mirrors the preference store, so
 * store() updates both. b_WaitForInputs and waitSerial_ identify the open wait, so that a late
 * routine cannot close a newer one.
 */
#include "input/SetupInputs.hpp"
#include <cmath>
#include "input/BindingKey.hpp"
#include "input/CheckForInputs.hpp"
#include "input/InputDefaults.hpp"
#include "input/MenuSubmit.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputState.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace {
constexpr int kPlayers = 2;
constexpr int kAnsweringPads = 2; // only pads 1 and 2 answer with an axis
const char* const kSwitchNames[kPlayers] = {"Btn_Choose_Controller_J1", "Btn_Choose_Controller_J2"};

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

bool padConnected(int index) {
    const std::vector<std::string>& names = Input::getJoystickNames();
    return index >= 0 && index < static_cast<int>(names.size()) && !names[index].empty();
}

int connectedPads() {
    int n = 0;
    for (const std::string& name : Input::getJoystickNames()) n += name.empty() ? 0 : 1;
    return n;
}

/// "name : index" of a connected pad, as l_gamepadNames lists it; empty for a free number.
std::string padEntry(int index) {
    return padConnected(index) ? Input::getJoystickNames()[index] + " : " + std::to_string(index) : std::string();
}

/// The d-pad moves the focus; a press of it must not also start or answer anything on the
/// widget it lands on.
bool isNavigationButton(KeyCode key) {
    // Pad numbers start at 0 here but at 1 in padAnswer(), so the codes of pad 0 are filtered as
    // well.
    for (int pad = 0; pad <= kJoystickPadCount; ++pad)
        for (int b = 12; b <= 15; ++b)
            if (key == joystickButton(pad, b)) return true;
    return false;
}

bool mouseWentDown() {
    for (int i = 0; i < kMouseButtonCount; ++i)
        if (Input::getKeyDown(mouseButton(i))) return true;
    return false;
}

Text* txtOf(GameObject& button) {
    Transform* t = button.transform.find("txt");
    return t ? t->gameObject().get<Text>() : nullptr;
}

void setActive(GameObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->setActive(on);
}
} // namespace

/// Lives in an answer routine: when the routine goes, however it goes, the wait it
/// opened ends with it (unless a newer wait has begun since).
struct SetupInputs::WaitScope {
    // Points at a cell that the component's destructor sets to null, so a routine destroyed later
    // than the component does nothing here.
    std::shared_ptr<SetupInputs*> owner;
    std::uint64_t serial;
    ~WaitScope() {
        if (SetupInputs* s = *owner) s->endWait(serial);
    }
};

SetupInputs::SetupInputs() : self_(std::make_shared<SetupInputs*>(this)) {}

SetupInputs::~SetupInputs() { *self_ = nullptr; }

// --- opening and leaving ---

void SetupInputs::onStart() {
    if (GameObject* es = gameObject().scene().find("EventSystem")) eventSystem = es->get<EventSystem>();
    if (!eventSystem) Log::line("VKZ Creator : SetupInputs needs the scene object EventSystem with an event system");
    InitWhenButtonInputsIsPressed();
    EnableDisabled_SetupInput(true);
    lastFrame_ = Time::frameCount();
}

void SetupInputs::InitWhenButtonInputsIsPressed() {
    s_ControllerType = s_ControllerTypeP2 = kKeyboard;
    // An erased store would show empty rows; the defaults are what the race would write too.
    if (InputDefaults::bindingsExist())
        LoadInputsValues();
    else
        DefaultInputsParameters();
    for (int p = 0; p < kPlayers; ++p) writeDeviceName(p);
    SwitchInputFromGamepadToDesktop(2);
}

void SetupInputs::pageShown() {
    StopAllRoutines();
    InitWhenButtonInputsIsPressed();
    EnableDisabled_SetupInput(true);
}

void SetupInputs::EnableDisabled_SetupInput(bool on) { b_Enabled = on; }

void SetupInputs::StopAllRoutines() {
    // Ended before the routines stop; their WaitScope destructors then find no open wait and do
    // nothing.
    endWait(waitSerial_);
    stopAllRoutines();
    messageLabel_.reset();
    // A stopped message routine can no longer clear its line, so both lines are emptied here.
    for (int p = 0; p < kPlayers; ++p)
        if (Text* t = info(p)) t->text.clear();
}

// --- every frame ---

void SetupInputs::onFrame() {
    // The page's routines die while it is hidden; coming back is a new opening.
    const std::uint64_t now = Time::frameCount();
    // With lastFrame_ at 10, frame 11 is simply the next one; frame 15 means four were missed,
    // which counts as a reopening.
    if (now > lastFrame_ + 1) pageShown();
    lastFrame_ = now;
    if (!b_Enabled) return;

    const KeyCode down = FindTheKeyCodeUpdate();
    GameObject* focused = eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
    if (down == KeyCode::None || !focused || isNavigationButton(down)) return;
    const std::string k = keyName(down);

    // Return or a mouse button opens a row, and so does a pad button when the row's player is on
    // the gamepad. The player comes from J1 or J2 in the object's name; 0 means neither, and
    // nothing opens.
    if (!b_WaitForInputs && focused->tag == kRemapTag) {
        const int player = contains(focused->name, "J1") ? 1 : contains(focused->name, "J2") ? 2 : 0;
        const bool opens = k == keyName(KeyCode::Return) || contains(k, "Mouse") || (padMode(player) && contains(k, "Button"));
        if (player && opens) {
            // rowOf() resolves this name when the answer is stored, so it must be set before the
            // routine starts.
            s_currentButtonToModify = focused->name;
            ChangeInput(txtOf(*focused), player);
        }
        return;
    }

    // Pad A has already clicked the focused switch through the event system.
    if (contains(k, "Joystick") && focused->tag == kNavigationTag && eventSystem &&
        !MenuSubmit::submittedThisFrame(*eventSystem)) {
        eventSystem->sendNavigationEvents = false;
        if (focused->name == kSwitchNames[0]) ControllerType(0);
        if (focused->name == kSwitchNames[1]) ControllerType(1);
        if (focused->name == kDefaultsButton) DefaultInputsParameters();
        eventSystem->sendNavigationEvents = true;
    }
}

// --- devices and columns ---

std::string& SetupInputs::device(int player) { return player == 2 ? s_ControllerTypeP2 : s_ControllerType; }

// The range test matters because onFrame() passes 0 for a row without a player, which device()
// would treat as player 1.
bool SetupInputs::padMode(int player) { return player >= 1 && player <= kPlayers && device(player) == kGamepad; }

void SetupInputs::ControllerType(int playerIndex) {
    // The number of pads must exceed the index: player 1 needs one connected, player 2 needs two.
    // During a wait the switch is refused, because the running routine was chosen for the current
    // device.
    if (playerIndex < 0 || playerIndex >= kPlayers || connectedPads() <= playerIndex || b_WaitForInputs) return;
    toggleDevice(playerIndex);
}

void SetupInputs::toggleDevice(int playerIndex) {
    std::string& d = device(playerIndex + 1);
    d = d == kGamepad ? kKeyboard : kGamepad;
    if (d == kGamepad)
        SwitchInputFromKeyboardToGamepad(playerIndex);
    else
        SwitchInputFromGamepadToDesktop(playerIndex);
    writeDeviceName(playerIndex);
}

void SetupInputs::writeDeviceName(int playerIndex) {
    if (GameObject* sw = gameObject().scene().find(kSwitchNames[playerIndex]))
        if (Text* t = txtOf(*sw)) t->text = device(playerIndex + 1);
}

// Takes 0 or 1 for one player's rows and 2 for both. It only redraws; toggleDevice() has set the
// device beforehand.
void SetupInputs::SwitchInputFromGamepadToDesktop(int p) {
    for (int i = 0; i < kPlayers; ++i)
        if (p == i || p == kPlayers) showColumn(i, false);
}

void SetupInputs::SwitchInputFromKeyboardToGamepad(int p) {
    for (int i = 0; i < kPlayers; ++i)
        if (p == i || p == kPlayers) showColumn(i, true);
}

void SetupInputs::showColumns() {
    for (int p = 0; p < kPlayers; ++p) showColumn(p, padMode(p + 1));
}

// The scene lists may be shorter than the action count or hold empty refs, so each is checked
// against its own size. In keyboard mode the rows from kKeyboardRows on are hidden, though their
// text is still set.
void SetupInputs::showColumn(int playerIndex, bool pad) {
    if (playerIndex >= static_cast<int>(ListOfVisualizationObjects.size())) return;
    _ListOfVisualizationObjects& v = ListOfVisualizationObjects[playerIndex];
    for (int a = 0; a < BindingKey::kActionCount; ++a) {
        const bool shown = pad || a < kKeyboardRows;
        if (a < static_cast<int>(v.Names.size()) && v.Names[a]) setActive(&v.Names[a]->gameObject(), shown);
        if (a < static_cast<int>(v.Buttons.size())) setActive(v.Buttons[a].get(), shown);
        if (a < static_cast<int>(v.Shadow.size())) setActive(v.Shadow[a].get(), shown);
        if (a < static_cast<int>(v.InputNames.size()) && v.InputNames[a])
            v.InputNames[a]->text = shownName(binding(playerIndex, pad, a));
    }
}

std::string SetupInputs::binding(int playerIndex, bool pad, int action) const {
    if (playerIndex >= static_cast<int>(ListOfInputs.size())) return {};
    const std::vector<std::string>& list = pad ? ListOfInputs[playerIndex].Gamepad : ListOfInputs[playerIndex].Desktop;
    return action < static_cast<int>(list.size()) ? list[action] : std::string();
}

std::string SetupInputs::shownName(const std::string& binding) { return binding.empty() ? "-" : binding; }

Text* SetupInputs::info(int playerIndex) const {
    return playerIndex < static_cast<int>(ListOfVisualizationObjects.size()) ? ListOfVisualizationObjects[playerIndex].Info.get()
                                                                              : nullptr;
}

// --- the stored bindings ---

void SetupInputs::LoadInputsValues() {
    // Full-length lists come first, so that indexing here and at() in store() stay in range.
    ListOfInputs.assign(kPlayers, _ListOfInputs{std::vector<std::string>(BindingKey::kActionCount),
                                                std::vector<std::string>(BindingKey::kActionCount)});
    for (int p = 0; p < kPlayers; ++p) {
        _ListOfInputs& entry = ListOfInputs[p];
        for (int a = 0; a < BindingKey::kActionCount; ++a) {
            const std::string padKey = BindingKey::make(p + 1, BindingKey::kPad, a);
            entry.Gamepad[a] = Prefs::getString(padKey);
            // The keyboard has no Validate, Back or Pause of its own: those rows hold the pad's.
            entry.Desktop[a] = Prefs::getString(a < kKeyboardRows ? BindingKey::make(p + 1, BindingKey::kDesktop, a) : padKey);
        }
    }
}

void SetupInputs::DefaultInputsParameters() {
    if (defaultInputsValues)
        InputsData();
    else
        InputsNoData();
}

void SetupInputs::InputsData() {
    if (!defaultInputsValues) {
        InputsNoData();
        return;
    }
    // The order matters: the store is written, then read back into ListOfInputs, and only then are
    // the rows and the menu's copies refreshed.
    InputDefaults::InputsData(*defaultInputsValues, InputDefaults::Writer::RemappingScreen);
    LoadInputsValues();
    showColumns();
    tellMenuInputChecks();
}

void SetupInputs::InputsNoData() {
    InputDefaults::InputsNoData(InputDefaults::Writer::RemappingScreen);
    LoadInputsValues();
    showColumns();
    tellMenuInputChecks();
}

void SetupInputs::store(int player, bool pad, int action, const std::string& value) {
    Prefs::setString(BindingKey::make(player, pad ? BindingKey::kPad : BindingKey::kDesktop, action), value);
    if (player - 1 < static_cast<int>(ListOfInputs.size())) {
        _ListOfInputs& entry = ListOfInputs[player - 1];
        (pad ? entry.Gamepad : entry.Desktop).at(action) = value;
    }
}

std::string SetupInputs::rowButtonName(int player, int action) {
    return "Btn_" + std::string(BindingKey::kActions.at(action)) + "_J" + std::to_string(player);
}

// Without a match both outputs stay untouched, so callers test the result first. The player index
// counts from 0, while store() counts players from 1.
bool SetupInputs::rowOf(const std::string& buttonName, int& playerIndex, int& action) {
    for (int p = 0; p < kPlayers; ++p)
        for (int a = 0; a < BindingKey::kActionCount; ++a)
            if (buttonName == rowButtonName(p + 1, a)) {
                playerIndex = p;
                action = a;
                return true;
            }
    return false;
}

void SetupInputs::UpdateStoredKeyboardInputs(const std::string& value) {
    int p = 0, a = 0;
    if (rowOf(s_currentButtonToModify, p, a)) store(p + 1, false, a, value);
}

void SetupInputs::UpdateStoredGamepadInputs(const std::string& value, int gamepad) {
    int p = 0, a = 0;
    if (!rowOf(s_currentButtonToModify, p, a)) return;
    const bool axis = InputState::parsePadAxis(value).has_value();
    // Pads count from 0 here, so player 2 (p = 1) must answer on pad 1; an answer from pad 0 shows
    // the message and the old binding stays.
    if (gamepad != p || !padConnected(p)) {
        NewTextInfo(info(p), kNeedOwnPad + std::to_string(p + 1));
    } else if (a == BindingKey::Left || a == BindingKey::Right) {
        store(p + 1, true, a, value);
        // A stick axis steers both ways; the drive model reads its sign.
        if (axis) store(p + 1, true, a == BindingKey::Left ? BindingKey::Right : BindingKey::Left, value);
    } else if (a <= BindingKey::Other) {
        store(p + 1, true, a, value);
    } else if (axis) {
        // Actions after Other need a button, so an axis is refused and the old binding stays.
        NewTextInfo(info(p), kNeedPadButton);
    } else {
        store(p + 1, true, a, value);
    }
    tellMenuInputChecks();
}

void SetupInputs::tellMenuInputChecks() {
    if (GameObject* obj = gameObject().scene().find("Check_GamepadInputs"))
        if (auto* checks = obj->get<CheckForInputs>()) checks->updateInputs();
}

// --- waiting for an answer ---

void SetupInputs::ChangeInput(Text* label, int playerNumber) {
    if (playerNumber < 1 || playerNumber > kPlayers) return;
    m_Text = label;
    if (eventSystem) eventSystem->sendNavigationEvents = false;
    // The click that answers must not also press whatever lies under the pointer.
    if (auto* group = gameObject().get<CanvasGroup>()) {
        // Remembered so that endWait() restores the group's own setting instead of switching
        // raycasts on regardless.
        pointerBlockedWasOn_ = group->blocksRaycasts;
        group->blocksRaycasts = false;
    }
    b_WaitForInputs = true;
    // Raised before the routine starts, because the routine copies it into its WaitScope.
    ++waitSerial_;
    // Redrawn before the prompt is written; the other way round, the row's binding would overwrite
    // the prompt.
    showColumns();
    if (label) label->text = kPressKey;
    rebuildGamepadNames();
    // The press that opened the prompt is not its answer.
    Input::clearFrame();
    if (padMode(playerNumber))
        startRoutine("New_Input_Gamepad", New_Input_Gamepad(playerNumber));
    else
        startRoutine("New_Input_Keyboard", New_Input_Keyboard(playerNumber));
}

void SetupInputs::endWait(std::uint64_t serial) {
    // A routine that finishes normally calls this twice, directly and from its scope's destructor;
    // the second call returns here. So does one with an older serial: the end of wait 3 leaves
    // wait 4 open.
    if (!b_WaitForInputs || serial != waitSerial_) return;
    b_WaitForInputs = false;
    if (eventSystem) eventSystem->sendNavigationEvents = true;
    if (auto* group = gameObject().get<CanvasGroup>()) group->blocksRaycasts = pointerBlockedWasOn_;
    // The waiting row shows its binding again, the new one or the one it kept.
    showColumns();
    // A press beside the page during the wait dropped the focus; it goes back to the row.
    Transform* row = m_Text ? m_Text->transform().parent() : nullptr;
    if (row && row->gameObject().activeInHierarchy() && eventSystem)
        eventSystem->setSelectedGameObject(&row->gameObject());
}

// Gives the message for a refused key, or nullptr for an accepted one. Both players' Desktop lists
// are searched, the row being changed included, so pressing the key it already has is refused too.
// A key in use is reported as such before the other reasons are tried.
const char* SetupInputs::keyboardRefusal(const std::string& key) const {
    for (const _ListOfInputs& entry : ListOfInputs)
        for (const std::string& used : entry.Desktop)
            if (used == key) return kAlreadyUsed;
    if (contains(key, "Button")) return kNoPadButton;
    if (contains(key, "Mouse")) return kNoMouse;
    if (key == keyName(KeyCode::Escape)) return kCanceled;
    return nullptr;
}

Routine SetupInputs::New_Input_Keyboard(int player) {
    WaitScope scope{self_, waitSerial_};
    KeyCode key = KeyCode::None;
    while ((key = FindTheKeyCodeUpdate()) == KeyCode::None) co_await nextFrame();
    const std::string k = keyName(key);
    // Accepted or refused, the first key ends the wait; after a refusal the row goes back to its
    // old binding.
    if (const char* refusal = keyboardRefusal(k))
        NewTextInfo(info(player - 1), refusal);
    else
        UpdateStoredKeyboardInputs(k);
    endWait(scope.serial);
}

// Polls once a frame until a pad answers, Escape is pressed or the player's pad is lost. A mouse
// click only shows a message and the wait goes on, unlike in the keyboard routine.
Routine SetupInputs::New_Input_Gamepad(int player) {
    WaitScope scope{self_, waitSerial_};
    rebuildGamepadNames();
    // Holds name and number, so a pad with another name taking over the same number ends the wait
    // like an unplugged one.
    const std::string ownPad = padEntry(player - 1);
    // Axes already at full when the prompt opened answer only once they have come back.
    axisArmed_.assign(kAnsweringPads * InputState::kPadAxes, false);
    co_await nextFrame();
    // A newer wait sets b_WaitForInputs again, so the serial is compared too.
    while (b_WaitForInputs && scope.serial == waitSerial_) {
        if (ownPad.empty() || padEntry(player - 1) != ownPad) {
            NewTextInfo(info(player - 1), kPadUnplugged);
            break;
        }
        if (Input::getKeyDown(KeyCode::Escape)) {
            NewTextInfo(info(player - 1), kCanceled);
            break;
        }
        if (mouseWentDown()) NewTextInfo(info(player - 1), kNoMouse);
        PadAnswer answer;
        if (padAnswer(answer)) {
            UpdateStoredGamepadInputs(answer.name, answer.pad);
            break;
        }
        co_await nextFrame();
    }
    endWait(scope.serial);
}

// Scans pads in number order, axes before buttons, and fills `out` only when it returns true. Pads
// beyond the first two can answer with buttons alone. The index counts from 0 but names count from
// 1, so index 1 reads Joystick2Axis1.
bool SetupInputs::padAnswer(PadAnswer& out) {
    const int pads = static_cast<int>(Input::getJoystickNames().size());
    for (int i = 0; i < pads; ++i) {
        if (!padConnected(i)) continue;
        for (int a = 1; i < kAnsweringPads && a <= InputState::kPadAxes; ++a) {
            const std::string name = "Joystick" + std::to_string(i + 1) + "Axis" + std::to_string(a);
            const bool full = std::abs(Input::getAxisRaw(name)) == 1.0f;
            // One flag per pad and axis in a flat list: pad index 1, axis 3 sits at kPadAxes + 2.
            std::vector<bool>::reference armed = axisArmed_[i * InputState::kPadAxes + a - 1];
            if (full && armed) {
                out = {name, i};
                return true;
            }
            // An axis held at full since the prompt opened is armed by the first reading below
            // full, and its next full reading answers.
            if (!full) armed = true;
        }
        for (int b = 0; b < kJoystickButtonCount; ++b) {
            const KeyCode key = joystickButton(i + 1, b);
            if (Input::getKeyDown(key)) {
                out = {keyName(key), i};
                return true;
            }
        }
    }
    return false;
}

// Free numbers are skipped, so a position in this list is not the pad's number; the entry's text
// carries that.
void SetupInputs::rebuildGamepadNames() {
    l_gamepadNames.clear();
    for (int i = 0; i < static_cast<int>(Input::getJoystickNames().size()); ++i)
        if (padConnected(i)) l_gamepadNames.push_back(padEntry(i));
}

// --- messages and key scans ---

void SetupInputs::NewTextInfo(Text* label, const std::string& message) {
    if (!label) return;
    // The old timer must stop first, or it would clear the new message too early.
    stopRoutine("IE_NewTextInfo");
    // The message it replaces may stand on the other player's line; that one goes too.
    if (messageLabel_ && messageLabel_.get() != label) messageLabel_->text.clear();
    messageLabel_ = label;
    startRoutine("IE_NewTextInfo", IE_NewTextInfo(label, message));
}

// Both parameters are taken by value because the coroutine outlives the call that starts it; a
// reference to the caller's string could dangle after the wait.
Routine SetupInputs::IE_NewTextInfo(Ref<Text> label, std::string message) {
    label->text = message;
    co_await seconds(kMessageSeconds);
    // The label may be gone after the wait, so the ref is tested again.
    if (label) label->text.clear();
}

KeyCode SetupInputs::FindTheKeyCodeUpdate() {
    // Saves scanning all key codes on frames without a press. When several keys go down together,
    // the first in enumeration order wins.
    if (!Input::anyKeyDown()) return KeyCode::None;
    for (KeyCode k : allKeyCodes())
        if (Input::getKeyDown(k)) return k;
    return KeyCode::None;
}
