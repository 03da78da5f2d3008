/*
 * Verifies that one neighbour of a button's explicit navigation can be replaced by a direction
 * name. Each case starts from four known neighbours, applies one change and then compares all four
 * sides, so a change to the wrong side shows up too. Names in another case and the empty name must
 * leave everything as it was.
 */
#include "frontend/VKZ_ChangeButtonNavigation.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "support/EngineFixture.hpp"

class VKZ_ChangeButtonNavigationTest : public EngineFixture {
protected:
    Button& button(const char* name) { return UiBuilder::button(UiBuilder::canvas(scene(), "Canvas").transform, name, name); }
};

TEST_F(VKZ_ChangeButtonNavigationTest, ChangesOnlyTheNamedNeighbourSpelledExactly) {
    Button& a = button("A");
    Button& up = button("Up");
    Button& down = button("Down");
    Button& left = button("Left");
    Button& right = button("Right");
    Button& target = button("Target");
    struct Case {
        const char* direction;
        Ref<Selectable> Navigation::*changed; ///< nullptr: nothing changes
    };
    const Case cases[] = {
        {"Up", &Navigation::selectOnUp},     {"Down", &Navigation::selectOnDown}, {"Left", &Navigation::selectOnLeft},
        {"Right", &Navigation::selectOnRight}, {"up", nullptr},                   {"DOWN", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        // The neighbours are set again for each case, otherwise the target written by an earlier
        // case would still be there.
        a.navigation = {Navigation::Mode::Explicit, &up, &down, &left, &right};
        const Navigation before = a.navigation;
        VKZ_ChangeButtonNavigation().VKZ_NewButtonNavigation(&a, &target, c.direction);
        for (auto side : {&Navigation::selectOnUp, &Navigation::selectOnDown, &Navigation::selectOnLeft,
                          &Navigation::selectOnRight}) {
            // For "Up" only selectOnUp should give the target. With a null member pointer no side
            // matches, so all four must equal the copy.
            Selectable* expected = side == c.changed ? &target : (before.*side).get();
            EXPECT_EQ((a.navigation.*side).get(), expected) << c.direction;
        }
        EXPECT_EQ(a.navigation.mode, Navigation::Mode::Explicit) << c.direction;
    }
    VKZ_ChangeButtonNavigation().VKZ_NewButtonNavigation(nullptr, &target, "Up"); // no button: nothing to change
}
