#include "frontend/hoverbutton.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Button.hpp"
#include "support/EngineFixture.hpp"
#include "support/ExpectVec.hpp"

namespace {
/// A button on a page with its pointer feedback, resting at a scale that is not 1, so that
/// only x and y are seen to change.
class hoverbuttonTest : public EngineFixture {
protected:
    hoverbuttonTest() {
        UiBuilder::eventSystem(scene());
        GameObject& canvas = UiBuilder::canvas(scene(), "Canvas");
        page = &UiBuilder::page(canvas.transform, "Page");
        Button& b = UiBuilder::button(page->transform, "Play", "Play");
        RectTransform::of(b.gameObject()).place({0.5f, 0.5f}, {0, 0}, {300, 60});
        widget = &b.gameObject();
        widget->transform.localScale = {2, 2, 3};
        feedback = widget->add<hoverbutton>();
        feedback->clickonsound = &sound("Press", AudioClip::menuSubmit());
        feedback->clickoffsound = &sound("Release", AudioClip::menuMove());
        frames(1);
    }
    AudioSource& sound(const std::string& name, std::shared_ptr<const AudioClip> clip) {
        AudioSource& s = *scene().create(name).add<AudioSource>();
        s.playOnAwake = false;
        s.clip = std::move(clip);
        return s;
    }
    void pointer(Vec2 screen) {
        input.setMousePosition({screen.x, 720 - screen.y});
        frames(1);
    }
    void button(bool down) {
        down ? input.press(KeyCode::Mouse0) : input.release(KeyCode::Mouse0);
        frames(1);
    }
    Vec3 scale() const { return widget->transform.localScale; }

    const Vec2 over{640, 360}, away{40, 40};
    GameObject* page = nullptr;
    GameObject* widget = nullptr;
    hoverbutton* feedback = nullptr;
};
} // namespace

TEST_F(hoverbuttonTest, GrowsUnderThePointerShrinksWhilePressedAndSoundsBothWays) {
    expectNear(feedback->resetvector, Vec3(2, 2, 3), 1e-6f);
    pointer(over);
    expectNear(scale(), Vec3(2.1f, 2.1f, 3), 1e-5f);
    button(true);
    expectNear(scale(), Vec3(1.9f, 1.9f, 3), 1e-5f);
    EXPECT_TRUE(feedback->clickonsound->isPlaying());
    EXPECT_FALSE(feedback->clickoffsound->isPlaying());
    button(false);
    expectNear(scale(), Vec3(2.1f, 2.1f, 3), 1e-5f); // released over it: hover size
    EXPECT_TRUE(feedback->clickoffsound->isPlaying());
    pointer(away);
    expectNear(scale(), Vec3(2, 2, 3), 1e-6f);
}

TEST_F(hoverbuttonTest, NoPressOrHoverLeavesALastingChange) {
    // Pressed, then left without release; released away from it.
    pointer(over);
    button(true);
    pointer(away);
    expectNear(scale(), Vec3(2, 2, 3), 1e-6f);
    button(false);
    expectNear(scale(), Vec3(2, 2, 3), 1e-6f);

    // The page goes away under the pointer (its button opened another page) and comes back
    // with the pointer elsewhere: no exit was heard, yet it rests, and the next hover does
    // not grow it from the hover size.
    pointer(over);
    page->setActive(false);
    pointer(away);
    page->setActive(true);
    frames(1);
    expectNear(scale(), Vec3(2, 2, 3), 1e-6f);
    pointer(over);
    expectNear(scale(), Vec3(2.1f, 2.1f, 3), 1e-5f);
}
