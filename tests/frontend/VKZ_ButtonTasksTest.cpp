/*
 * Checks which of three shared arrow markers is visible as focus and the pointer move between four
 * buttons. Each button holds references to all three markers and a slot number that picks its own.
 * Focus changes go through the EventSystem, while pointer events are called directly on the
 * component, and after each step the visible markers are read as a string such as "010".
 */
#include <gtest/gtest.h>
#include "frontend/VKZ_ButtonTasks.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "support/EngineFixture.hpp"

TEST(VKZ_ButtonTasks, EachButtonShowsItsOwnMarkerWhileFocusedOrHovered) {
    Log::setEcho(false);
    Engine engine;
    Scene& scene = engine.scene();
    scene.create("EventSystem").add<EventSystem>();
    std::vector<GameObject*> markers;
    std::vector<VKZ_ButtonTasks*> buttons;
    for (int k = 0; k < 3; ++k) markers.push_back(&scene.create("Arrow"));
    for (int k = 0; k < 4; ++k) {
        GameObject& b = scene.create("Button");
        b.add<Button>();
        VKZ_ButtonTasks& tasks = *b.add<VKZ_ButtonTasks>();
        tasks.objArrow_01 = markers[0];
        tasks.objArrow_02 = markers[1];
        tasks.objArrow_03 = markers[2];
        // Slot 7 matches none of the three markers, which covers a number out of range.
        tasks.slotNumber = k == 3 ? 7 : k; // the fourth has no marker of its own
        buttons.push_back(&tasks);
    }
    auto shown = [&] {
        std::string s;
        for (GameObject* m : markers) s += m->activeSelf() ? '1' : '0';
        return s;
    };
    EventSystem& events = *scene.findFirst<EventSystem>();
    events.setSelectedGameObject(&buttons[1]->gameObject());
    EXPECT_EQ(shown(), "010");
    events.setSelectedGameObject(&buttons[2]->gameObject());
    EXPECT_EQ(shown(), "001");
    buttons[0]->onPointerEnter({});
    EXPECT_EQ(shown(), "100");
    // Button 2 still holds the focus here, yet its marker does not come back when the pointer
    // leaves button 0.
    buttons[0]->onPointerExit({});
    EXPECT_EQ(shown(), "000");
    events.setSelectedGameObject(&buttons[0]->gameObject());
    EXPECT_EQ(shown(), "100");
    events.setSelectedGameObject(&buttons[3]->gameObject()); // leaving the first hides all; the fourth adds none
    EXPECT_EQ(shown(), "000");
    buttons[3]->onPointerEnter({});
    EXPECT_EQ(shown(), "000");
    EXPECT_FALSE(buttons[0]->handlesPointer(UiEventType::PointerClick)) << "clicks stay the button's";
    Log::setEcho(true);
}
