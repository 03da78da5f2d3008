#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/core/Geometry.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/events/PointerEventData.hpp"

/// Turns input into widget events, once per frame (UiSystem calls process()):
///  - focus: one selected object; arrow keys, the left stick and the d-pad of every pad
///    (and the "Horizontal" / "Vertical" axes) move it, with a repeat delay; the submit
///    and cancel buttons go to it. `sendNavigationEvents` switches all three off.
///  - pointers: the mouse (button 0) and touches give enter / exit / down / up / click /
///    drag on the top-most widget under them. Only drawn widgets on active objects whose
///    canvas groups block raycasts are hit. Each kind goes to the nearest object, from
///    the one hit upward, that takes it; a click needs the release over the object that
///    would have taken the click at the press.
/// The scene keeps one, on the object named "EventSystem".
class EventSystem : public Component {
public:
    bool sendNavigationEvents = true;
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    /// Held-direction repeat: the first repeat after `repeatDelay` seconds, then this many per second.
    float inputActionsPerSecond = 10;
    float repeatDelay = 0.5f;
    /// Stick deflection below which no move is made.
    float moveDeadZone = 0.6f;
    /// Selected when the event system starts (optional).
    Ref<GameObject> firstSelectedGameObject;

    /// The active event system of the running scene, or nullptr.
    static EventSystem* current();

    void onCreate() override;
    void onStart() override;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Deselects the previous object and selects `object` (nullptr clears the focus).
    /// Ignored while a select or deselect handler is running.
    void setSelectedGameObject(GameObject* object);
    bool alreadySelecting() const { return selecting_; }

    /// The top-most widget that takes the pointer at a screen point (pixels, y up).
    GameObject* raycast(Vec2 screenPoint) const;
    /// Some pointer is over the object or one of its children.
    bool isPointerOver(const GameObject& object) const;
    /// Some pointer is over any widget.
    bool isPointerOverGameObject() const;
    /// Some pointer pressed on the object and is still held.
    bool isPressing(const GameObject& object) const;

    /// One frame of event processing.
    void process();

private:
    struct PointerTrack {
        int id = 0;
        Vec2 position{0};
        bool held = false;
        Vec2 pressPosition{0};
        std::vector<Ref<GameObject>> hovered; ///< the object under it and its ancestors
        /// Taken at the press: for each kind, the nearest object above the hit taking it.
        Ref<GameObject> down, up, click, drag;
    };
    struct PointerSample {
        int id;
        Vec2 position; ///< pixels, y up
        bool pressed, released;
    };

    /// What the mouse was over when last looked for, and under which conditions.
    struct MouseHit {
        bool known = false;
        Vec2 position{0};
        ScreenSize screen;
        std::uint64_t structure = 0;
        int reused = 0; ///< frames answered from this since the last raycast
        Ref<GameObject> hit;
    };
    /// A still mouse over an unchanged scene is over the same widget: the UI is walked for it
    /// again only every kMouseRecheckFrames-th frame, which catches changes made to widget
    /// fields alone (a moved rectangle, a switched graphic).
    static constexpr int kMouseRecheckFrames = 10;

    void processNavigation();
    void processPointer(const PointerSample& sample);
    GameObject* pointerHit(const PointerSample& sample);
    std::vector<PointerSample> gatherPointerSamples();
    Vec2 readMoveVector() const;
    PointerTrack& track(int id);
    void updateHover(PointerTrack& p, GameObject* hit, PointerEventData& e);
    void press(PointerTrack& p, GameObject* hit, PointerEventData& e);
    void release(PointerTrack& p, GameObject* hit, PointerEventData& e);
    PointerEventData eventFor(const PointerTrack& p, Vec2 position) const;

    Ref<GameObject> selected_;
    bool selecting_ = false;
    std::vector<PointerTrack> pointers_;
    MouseHit mouse_;
    MoveDirection lastMove_ = MoveDirection::None;
    double nextMoveTime_ = 0;
};
