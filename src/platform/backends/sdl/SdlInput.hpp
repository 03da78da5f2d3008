#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "platform/backends/sdl/SdlEventSink.hpp"
#include "platform/input/InputState.hpp"
#include "platform/input/PadSlots.hpp"
#include "platform/input/Pointer.hpp"

/// Input from SDL: the window forwards every event here, and the input layer polls the
/// result once per frame. Keyboard keys by their layout's meaning (falling back to the
/// key's position for letters and digits the layout does not name), mouse buttons,
/// position and motion, touches as pointer events and the number of touch devices, and up
/// to eight game controllers in the layout of PadMapping, opened and closed as they are
/// plugged in and out, numbered by PadSlots and reported as pad events at the next poll.
class SdlInput : public InputBackend, public SdlEventSink {
public:
    /// Starts SDL's game-controller service; pads already connected arrive as
    /// hot-plug events with the next event pump.
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void handleEvent(const void* sdlEvent) override;
    void poll(InputState& state) override;

    /// Size used to turn touch positions (reported 0…1) into pixels when the touched
    /// window cannot be asked.
    void setFallbackWindowSize(int width, int height) { fallbackSize_ = {width, height}; }
    /// Connected pads.
    int padCount() const;

    /// The key of an SDL key symbol, else of its scancode (letters and digits); None when neither maps.
    static KeyCode keyFromSdl(std::int32_t sdlKeycode, int sdlScancode);
    /// SDL mouse button (1 left, 2 middle, 3 right, 4, 5 side) → Mouse0…Mouse4.
    static KeyCode mouseButtonFromSdl(int sdlButton);

private:
    struct Pad {
        void* controller = nullptr; // SDL_GameController*
        std::int32_t instanceId = -1;
        std::string name;
        std::array<bool, 4> dpad{}; // up, down, left, right
    };
    void setKey(KeyCode key, bool down);
    void releaseDesktopKeys();
    void openPad(int deviceIndex);
    void closePad(std::int32_t instanceId);
    /// Pad number 1..8 of an SDL joystick instance, or 0.
    int padOf(std::int32_t instanceId) const;
    void padButton(int pad, int sdlButton, bool down);
    void touch(const void* fingerEvent, PointerEvent::Kind kind);

    bool controllersStarted_ = false;
    std::array<std::optional<Pad>, kJoystickPadCount> pads_; ///< index = pad number − 1
    PadSlots slots_;
    InputState now_; ///< what the devices report at this moment
    std::bitset<kKeyCodeCount> tapped_; ///< went down since the last poll (kept for taps shorter than a frame)
    std::vector<PointerEvent> pointerEvents_;
    std::vector<PadEvent> events_; ///< pads plugged in and out since the last poll
    std::vector<std::pair<std::int64_t, int>> fingers_; ///< SDL finger id → pointer id
    std::pair<int, int> fallbackSize_{1280, 720};
};
