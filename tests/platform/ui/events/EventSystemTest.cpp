/*
 * Drives the event system with simulated keys, pad, mouse and touches and checks which widget is
 * selected, hovered, pressed or clicked. Input is only queued by the helpers; it takes effect when
 * frames() runs the engine, so a test sets input, steps frames and then looks at counters and logs
 * filled by listeners. Pointer events start from the topmost hit under the pointer, while moves,
 * submit and cancel go to the selected object. Listeners hold references to locals of the test, so
 * those must outlive the frames that are stepped.
 */
#include <gtest/gtest.h>
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/events/EventTrigger.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "support/EngineFixture.hpp"

namespace {
class EventSystemTest : public EngineFixture {
protected:
    // The body runs after the member initializers, so the null default of es is replaced here and
    // does not overwrite the pointer. The canvas exists by then too.
    EventSystemTest() {
        es = UiBuilder::eventSystem(scene()).get<EventSystem>();
    }

    GameObject& canvas = UiBuilder::canvas(scene(), "Canvas");
    EventSystem* es = nullptr;

    /// A button centred `y` pixels above the screen centre, counting its clicks.
    Button& button(Transform& parent, const std::string& name, float y, int* clicks = nullptr) {
        Button& b = UiBuilder::button(parent, name, name);
        // Anchored to the middle of the screen, so y 50 lands at 360 + 50 = 410 counted from the
        // bottom.
        RectTransform::of(b.gameObject()).place({0.5f, 0.5f}, {0, y}, {160, 30});
        // The pointer is copied into the listener, so the counter has to live as long as the
        // button can be clicked.
        if (clicks) b.onClick.addListener([clicks] { ++*clicks; });
        return b;
    }
    /// Screen point (y up) to the window pixels the mouse reports (y down).
    void mouseAt(Vec2 screen) { input.setMousePosition({screen.x, 720 - screen.y}); }
    // Uses the same 720 height that mouseAt() flips by; if the two differed, clicks would miss
    // their widget.
    Vec2 centreOf(const Component& c) { return RectTransform::of(c.gameObject()).screenRect(1280, 720).center(); }
    // Press and release fall in separate frames, so the press is handled before the release
    // arrives. A click has been delivered by the time this returns.
    void click(Vec2 screen) {
        mouseAt(screen);
        input.press(KeyCode::Mouse0);
        frames(1);
        input.release(KeyCode::Mouse0);
        frames(1);
    }
    // Steps the frames itself, so a caller can check the selection right after it.
    void tap(KeyCode k) {
        input.tap(k);
        frames(2);
    }
    GameObject* selected() const { return es->currentSelectedGameObject(); }
};
} // namespace

TEST_F(EventSystemTest, NavigationFollowsExplicitNeighbours) {
    Button& a = button(canvas.transform, "A", 50);
    Button& b = button(canvas.transform, "B", 0);
    Button& c = button(canvas.transform, "C", -50);
    // In explicit mode focus moves to the neighbours set below, and a direction without one leaves
    // the focus where it is.
    for (Button* s : {&a, &b, &c}) s->navigation.mode = Navigation::Mode::Explicit;
    a.navigation.selectOnDown = &b;
    b.navigation.selectOnDown = &c;
    c.navigation.selectOnDown = &a; // wraps around
    es->setSelectedGameObject(&a.gameObject());
    tap(KeyCode::DownArrow);
    EXPECT_EQ(selected(), &b.gameObject());
    // Two moves, B to C and then C back round to A.
    tap(KeyCode::DownArrow);
    tap(KeyCode::DownArrow);
    EXPECT_EQ(selected(), &a.gameObject());
    tap(KeyCode::UpArrow); // a has no up neighbour
    EXPECT_EQ(selected(), &a.gameObject());
    tap(KeyCode::RightArrow);
    EXPECT_EQ(selected(), &a.gameObject());
    // An explicit neighbour that is hidden is not entered.
    b.gameObject().setActive(false);
    // The focus stays on A; the move does not carry on through B to C.
    tap(KeyCode::DownArrow);
    EXPECT_EQ(selected(), &a.gameObject());
}

TEST_F(EventSystemTest, AutomaticNavigationSkipsWhatCannotTakeFocus) {
    Button& top = button(canvas.transform, "Top", 100);
    Button& hidden = button(canvas.transform, "Hidden", 50);
    Button& disabled = button(canvas.transform, "Disabled", 0);
    Button& bottom = button(canvas.transform, "Bottom", -100);
    Button& right = button(canvas.transform, "Right", 100);
    // Puts Right level with Top at y 100 and 300 pixels to its side, so it is the target of a
    // right move and not of the down move.
    RectTransform::of(right.gameObject()).anchoredPosition.x = 300;
    hidden.gameObject().setActive(false);
    disabled.interactable = false;
    es->setSelectedGameObject(&top.gameObject());
    // Hidden at 50 and Disabled at 0 both lie nearer than Bottom at -100, so a search by distance
    // alone would stop too early. The way up has to pass over the same two.
    tap(KeyCode::DownArrow);
    EXPECT_EQ(selected(), &bottom.gameObject());
    tap(KeyCode::UpArrow);
    EXPECT_EQ(selected(), &top.gameObject());
    tap(KeyCode::RightArrow);
    EXPECT_EQ(selected(), &right.gameObject());
    // Vertical-only navigation ignores left and right.
    right.navigation.mode = Navigation::Mode::Vertical;
    // Top lies to the left and can take focus, so the mode is what holds the selection here.
    tap(KeyCode::LeftArrow);
    EXPECT_EQ(selected(), &right.gameObject());
}

TEST_F(EventSystemTest, EveryMoveSourceNavigatesAndHoldingRepeats) {
    Button& a = button(canvas.transform, "A", 50);
    Button& b = button(canvas.transform, "B", -50);
    int selects = 0;
    for (Button* s : {&a, &b}) {
        s->navigation.mode = Navigation::Mode::Explicit;
        // Both buttons add to one counter. As a move selects the other button, the count equals
        // the number of moves.
        s->gameObject().add<EventTrigger>()->addListener(UiEventType::Select, [&](const UiEventData&) { ++selects; });
    }
    // The two buttons point down at each other, so a held Down finds a target however often it
    // repeats.
    a.navigation.selectOnDown = &b;
    b.navigation.selectOnDown = &a;
    struct Source {
        const char* name;
        std::function<void(bool)> hold;
    };
    const Source sources[] = {
        {"arrow", [&](bool on) { on ? input.press(KeyCode::DownArrow) : input.release(KeyCode::DownArrow); }},
        {"S key", [&](bool on) { on ? input.press(KeyCode::S) : input.release(KeyCode::S); }},
        {"d-pad", [&](bool on) { on ? input.press(KeyCode::Joystick2Button13) : input.release(KeyCode::Joystick2Button13); }},
        {"left stick (pads report down as +)", [&](bool on) { input.setAxis("Joystick1Axis2", on ? 1.0f : 0.0f); }},
    };
    es->setSelectedGameObject(&a.gameObject());
    for (const Source& s : sources) {
        // Clears what came before, including the Select event from the first
        // setSelectedGameObject() call.
        selects = 0;
        s.hold(true);
        // Sixty frames make one second, so moves fall at 0, 0.5, 0.6, 0.7, 0.8 and 0.9 s, six in
        // all.
        frames(60); // moves at 0, after the 0.5 s delay, then every 0.1 s
        s.hold(false);
        // Lets the event system see the release; without this frame the next source could look
        // like the same hold going on.
        frames(1);
        EXPECT_EQ(selects, 6) << s.name;
    }
    // A weak stick deflection stays inside the dead zone.
    selects = 0;
    input.setAxis("Joystick1Axis2", 0.4f);
    frames(30);
    EXPECT_EQ(selects, 0);
}

TEST_F(EventSystemTest, NavigationOffStopsMovesAndSubmits) {
    int clicks = 0;
    Button& a = button(canvas.transform, "A", 50, &clicks);
    Button& b = button(canvas.transform, "B", -50);
    es->setSelectedGameObject(&a.gameObject());
    // One switch covers both kinds of key event, so neither the move nor the submit below gets
    // through, though A stays selected.
    es->sendNavigationEvents = false;
    tap(KeyCode::DownArrow);
    tap(KeyCode::Return);
    EXPECT_EQ(selected(), &a.gameObject());
    EXPECT_EQ(clicks, 0);
    es->sendNavigationEvents = true;
    // The same key now moves by one step, which shows that the earlier taps were dropped and not
    // kept for later.
    tap(KeyCode::DownArrow);
    EXPECT_EQ(selected(), &b.gameObject());
}

TEST_F(EventSystemTest, SubmitClicksTheSelectedButtonOnly) {
    int clicksA = 0, clicksB = 0;
    Button& a = button(canvas.transform, "A", 50, &clicksA);
    button(canvas.transform, "B", -50, &clicksB);
    tap(KeyCode::Return); // nothing selected: nothing clicked
    EXPECT_EQ(clicksA + clicksB, 0);
    es->setSelectedGameObject(&a.gameObject());
    tap(KeyCode::Return);
    EXPECT_EQ(clicksA, 1);
    tap(KeyCode::Joystick1Button16); // pad A
    EXPECT_EQ(clicksA, 2);
    // Submit answers the press itself, unlike a held direction, which repeats.
    input.press(KeyCode::Return);
    frames(10); // held: one submit, not one per frame
    input.release(KeyCode::Return);
    frames(1);
    EXPECT_EQ(clicksA, 3);
    a.interactable = false;
    tap(KeyCode::Return);
    EXPECT_EQ(clicksA, 3);
    EXPECT_EQ(clicksB, 0);

    int cancels = 0;
    // Cancel still reaches the trigger on A although its button was made non-interactable above.
    a.gameObject().add<EventTrigger>()->addListener(UiEventType::Cancel, [&](const UiEventData&) { ++cancels; });
    tap(KeyCode::Escape);
    EXPECT_EQ(cancels, 1);
}

TEST_F(EventSystemTest, PointerDownAndUpReachAnEventTrigger) {
    Image& pad = UiBuilder::image(canvas.transform, "TouchPad");
    std::vector<std::string> log;
    EventTrigger* trigger = pad.gameObject().add<EventTrigger>();
    // The type is copied into each listener because t changes with the loop, while the log is
    // shared by reference to record the order across kinds.
    for (UiEventType t : {UiEventType::PointerDown, UiEventType::PointerUp, UiEventType::PointerClick})
        trigger->addListener(t, [&log, t](const UiEventData& e) {
            EXPECT_EQ(e.type, t);
            // The listener receives the base type; the cast holds because the three kinds
            // registered here carry pointer data.
            const auto& p = static_cast<const PointerEventData&>(e);
            log.push_back(std::to_string(static_cast<int>(t)) + "@" + std::to_string(p.pointerId));
        });
    const std::string down = std::to_string(static_cast<int>(UiEventType::PointerDown));
    const std::string up = std::to_string(static_cast<int>(UiEventType::PointerUp));
    const std::string clickId = std::to_string(static_cast<int>(UiEventType::PointerClick));

    click(centreOf(pad));
    // The mouse reports pointer id -1, and the click follows the release.
    EXPECT_EQ(log, (std::vector<std::string>{down + "@-1", up + "@-1", clickId + "@-1"}));

    // Two fingers, one held while the other taps within a single frame.
    log.clear();
    // The middle of the screen is the same point whether y is counted up or down, so no flip is
    // needed.
    const Vec2 window{640, 360};
    input.touch(3, PointerEvent::Kind::Down, window);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{down + "@3"}));
    EXPECT_TRUE(es->isPressing(pad.gameObject()));
    // These three events reach the same frame and are handled in the order given, each under its
    // own pointer id. Finger 3 lifts away from the pad, yet the pad still hears its release,
    // because the press began there. Keeping a single pressed state would lose finger 4 or end the
    // hold of finger 3 early.
    input.touch(4, PointerEvent::Kind::Down, window);
    input.touch(4, PointerEvent::Kind::Up, window);
    input.touch(3, PointerEvent::Kind::Up, {5, 5}); // lifted off the pad: no click
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{down + "@3", down + "@4", up + "@4", clickId + "@4", up + "@3"}));
    EXPECT_FALSE(es->isPressing(pad.gameObject()));
}

TEST_F(EventSystemTest, EachKindGoesToTheNearestObjectTakingIt) {
    // A component hearing the pointer through the handler interface, as a hover effect does.
    struct Hover : Component, PointerHandler {
        // Records the kinds in order of arrival, so the checks show both what was heard and what
        // was taken by the icon first.
        std::vector<UiEventType> heard;
        void onPointerEnter(const PointerEventData& e) override { heard.push_back(e.type); }
        void onPointerExit(const PointerEventData& e) override { heard.push_back(e.type); }
        void onPointerDown(const PointerEventData& e) override { heard.push_back(e.type); }
        void onPointerUp(const PointerEventData& e) override { heard.push_back(e.type); }
        void onPointerClick(const PointerEventData& e) override { heard.push_back(e.type); }
    };
    int clicks = 0;
    Button& b = button(canvas.transform, "Pedal", 0, &clicks);
    Hover* hover = b.gameObject().add<Hover>();
    // A press-only trigger on a picture inside the button takes presses, not the click.
    Image& icon = UiBuilder::image(b.gameObject().transform, "Icon");
    RectTransform::of(icon.gameObject()).sizeDelta = {20, 20};
    int downs = 0, ups = 0;
    // The target is chosen per kind: this trigger has listeners for down and up, so enter and
    // click pass it by and go to the button above it in the tree.
    EventTrigger* t = icon.gameObject().add<EventTrigger>();
    t->addListener(UiEventType::PointerDown, [&](const UiEventData&) { ++downs; });
    t->addListener(UiEventType::PointerUp, [&](const UiEventData&) { ++ups; });

    click(centreOf(icon));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // The press and release went to the icon, but the click was still resolved to the button and
    // counted there.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hover->heard, (std::vector<UiEventType>{UiEventType::PointerEnter, UiEventType::PointerClick}));
    // Pressed off the icon, the button's own handlers take everything.
    hover->heard.clear();
    // The button reaches 80 pixels from its centre and the icon 10, so 60 to the right is on the
    // button but off the icon. No second enter is heard, because the pointer has not left the
    // button in between.
    click(centreOf(b) + Vec2{60, 0});
    EXPECT_EQ(hover->heard,
              (std::vector<UiEventType>{UiEventType::PointerDown, UiEventType::PointerUp, UiEventType::PointerClick}));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(downs, 1);
    click({20, 20});
    EXPECT_EQ(hover->heard.back(), UiEventType::PointerExit);
}

TEST_F(EventSystemTest, EnterExitFollowThePointerAndClickNeedsReleaseOnTheSameWidget) {
    int clicksA = 0, clicksB = 0;
    Button& a = button(canvas.transform, "A", 50, &clicksA);
    Button& b = button(canvas.transform, "B", -50, &clicksB);
    std::vector<std::string> log;
    for (Button* s : {&a, &b}) {
        EventTrigger* t = s->gameObject().add<EventTrigger>();
        // The name is copied into both listeners, since this local ends with each turn of the
        // loop.
        const std::string n = s->gameObject().name;
        t->addListener(UiEventType::PointerEnter, [&log, n](const UiEventData&) { log.push_back("enter " + n); });
        t->addListener(UiEventType::PointerExit, [&log, n](const UiEventData&) { log.push_back("exit " + n); });
    }
    mouseAt(centreOf(a));
    frames(1);
    EXPECT_TRUE(es->isPointerOver(a.gameObject()));
    EXPECT_TRUE(es->isPointerOver(canvas)); // ancestors count as under the pointer
    input.press(KeyCode::Mouse0);
    frames(1);
    // Moving and releasing happen in one frame, so the release is judged at the new place. The
    // press was on A and the release is on B, so neither is clicked, though A still hears its exit
    // before B its enter.
    mouseAt(centreOf(b));
    input.release(KeyCode::Mouse0);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A", "enter B"}));
    EXPECT_EQ(clicksA + clicksB, 0);
    // Pressing a button focuses it; pressing empty space drops the focus.
    click(centreOf(b));
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(selected(), &b.gameObject());
    click({20, 20});
    EXPECT_EQ(selected(), nullptr);
    EXPECT_FALSE(es->isPointerOverGameObject());
}

TEST_F(EventSystemTest, HiddenPageButtonsGetNoEvents) {
    // Two pages stacked over the same area; the later one draws on top.
    GameObject& shown = UiBuilder::page(canvas.transform, "Shown");
    GameObject& hidden = UiBuilder::page(canvas.transform, "Hidden");
    int shownClicks = 0, hiddenClicks = 0, hiddenEnters = 0;
    // Both buttons sit at the same point, so which page gets the click depends on page state and
    // drawing order alone.
    Button& visible = button(shown.transform, "Play", 0, &shownClicks);
    Button& covered = button(hidden.transform, "Quit", 0, &hiddenClicks);
    covered.gameObject().add<EventTrigger>()->addListener(UiEventType::PointerEnter,
                                                          [&](const UiEventData&) { ++hiddenEnters; });
    // How the page manager hides a page.
    CanvasGroup* g = hidden.get<CanvasGroup>();
    g->interactable = false;
    g->blocksRaycasts = false;
    g->alpha = 0;
    hidden.setActive(false);
    click(centreOf(visible));
    // Selects the covered button directly, as no pointer could reach it now.
    es->setSelectedGameObject(&covered.gameObject());
    tap(KeyCode::Return); // a hidden selected object is not submitted to
    EXPECT_EQ(shownClicks, 1);
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_EQ(hiddenEnters, 0);
    // Shown again it takes the pointer, being on top.
    hidden.setActive(true);
    // Activating the page is not enough: with blocksRaycasts off the pointer would pass through,
    // and with interactable off the click would do nothing.
    g->interactable = g->blocksRaycasts = true;
    g->alpha = 1;
    click(centreOf(covered));
    EXPECT_EQ(hiddenClicks, 1);
    EXPECT_EQ(shownClicks, 1);
}

TEST_F(EventSystemTest, CanvasGroupSwitchesHitTestingAndInteraction) {
    int below = 0, above = 0;
    Button& under = button(canvas.transform, "Under", 0, &below);
    GameObject& overlay = UiBuilder::page(canvas.transform, "Overlay");
    Button& over = button(overlay.transform, "Over", 0, &above);
    CanvasGroup* g = overlay.get<CanvasGroup>();
    // Under and Over share this centre, so one point serves for both layers and the group's
    // settings decide who is hit.
    const Vec2 p = centreOf(over);

    click(p);
    // The raycast names the topmost object hit, which here is the later sibling's button.
    EXPECT_EQ(es->raycast(p), &over.gameObject());
    EXPECT_EQ(above, 1);
    // Not blocking: the pointer passes through to the widget underneath.
    g->blocksRaycasts = false;
    EXPECT_EQ(es->raycast(p), &under.gameObject());
    click(p);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
    // Blocking but not interactable: the overlay swallows the pointer and does nothing.
    g->blocksRaycasts = true;
    g->interactable = false;
    click(p);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    // The button's own interactable flag was not touched; the group above it is enough to disable
    // it.
    EXPECT_EQ(over.currentState(), Selectable::State::Disabled);
    // A graphic that is no raycast target lets the pointer through as well.
    over.gameObject().get<Image>()->raycastTarget = false;
    EXPECT_EQ(es->raycast(p), &under.gameObject());
}

TEST_F(EventSystemTest, AClickMayStartAnotherService) {
    // Counts the frames it has been told about, to show whether it was taken into the frame loop.
    struct LateService : Subsystem {
        int frames = 0;
        void beginFrame(double) override { ++frames; }
    };
    Button& b = button(canvas.transform, "Sound", 0);
    // The listener runs while a frame is being processed, so the service joins the engine in the
    // middle of its own loop. The engine must cope with its set of subsystems growing at that
    // moment.
    b.onClick.addListener([] { Engine::current().system<LateService>(); });
    click(centreOf(b));
    ASSERT_NE(engine.findSystem<LateService>(), nullptr);
    // The click is delivered in the last frame that click() steps, so the new service must get its
    // beginFrame within that very frame.
    EXPECT_GE(engine.findSystem<LateService>()->frames, 1);
}

TEST_F(EventSystemTest, CurrentFollowsTheActiveEventSystem) {
    EXPECT_EQ(EventSystem::current(), es);
    es->gameObject().setActive(false);
    // With the single event system inactive, current() gives null, so a caller has to be ready for
    // that.
    EXPECT_EQ(EventSystem::current(), nullptr);
    es->gameObject().setActive(true);
    Button& a = button(canvas.transform, "A", 0);
    es->firstSelectedGameObject = &a.gameObject();
    GameObject& second = scene().create("Other");
    // A second active event system does not take over; the one that was already current stays so.
    EventSystem* other = second.add<EventSystem>();
    other->firstSelectedGameObject = &a.gameObject();
    // The first selection is taken up when a frame runs, not when the field is set.
    frames(1);
    EXPECT_EQ(EventSystem::current(), es);
    EXPECT_EQ(es->currentSelectedGameObject(), &a.gameObject());
}

TEST_F(EventSystemTest, HoverUnderAStillMouseFollowsWhatChangesUnderIt) {
    Button& a = button(canvas.transform, "A", 0);
    std::vector<std::string> log;
    EventTrigger* t = a.gameObject().add<EventTrigger>();
    t->addListener(UiEventType::PointerEnter, [&log](const UiEventData&) { log.push_back("enter"); });
    t->addListener(UiEventType::PointerExit, [&log](const UiEventData&) { log.push_back("exit"); });
    // Taken once, before the button moves; the mouse stays at this point for the rest of the test.
    const Vec2 at = centreOf(a);
    mouseAt(at);
    frames(1);
    ASSERT_EQ(log, std::vector<std::string>{"enter"});
    // Switched off and on under the mouse: seen in the same frame (a hidden widget hears
    // nothing, so it enters again once shown).
    a.gameObject().setActive(false);
    frames(1);
    EXPECT_FALSE(es->isPointerOver(a.gameObject()));
    a.gameObject().setActive(true);
    frames(1);
    EXPECT_TRUE(es->isPointerOver(a.gameObject()));
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "enter"}));
    // Moved away by its rectangle alone: heard within ten frames.
    RectTransform::of(a.gameObject()).anchoredPosition.x = 400;
    frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "enter", "exit"}));
    EXPECT_FALSE(es->isPointerOver(a.gameObject()));
    // Back under the still mouse, and a press there is a press on it at once.
    RectTransform::of(a.gameObject()).anchoredPosition.x = 0;
    // Just one frame follows the move back, so the press has to be tested against the present
    // layout and not against an older hover result. Otherwise it would fall on empty space.
    input.press(KeyCode::Mouse0);
    frames(1);
    EXPECT_TRUE(es->isPressing(a.gameObject()));
    EXPECT_EQ(log.back(), "enter");
}
