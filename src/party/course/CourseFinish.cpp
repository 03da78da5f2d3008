/*
 * Times one run and ends it once. Until the finish, each frame writes the time since onStart to
 * the clock label. The first entry by a character sets finished, which stops the clock, turns away
 * later entries and makes the following frames listen for the buttons that lead back to the menu.
 */
#include "party/course/CourseFinish.hpp"
#include "party/course/CharacterControls.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Display.hpp"
#include "platform/ui/events/EventSystem.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/LapCounter.hpp"

void CourseFinish::onStart() {
    startTime_ = Time::now();
    if (panel) panel->setActive(false);
}

void CourseFinish::onFrame() {
    if (!finished) {
        if (clockLabel) clockLabel->text = LapCounter::raceTimeText(static_cast<float>(Time::now() - startTime_));
        return;
    }
    if (Input::getButtonDown("Submit") || Input::getButtonDown("Cancel")) BackToMenu();
}

void CourseFinish::BackToMenu() { Engine::current().scenes().load(menuScene); }

void CourseFinish::onTriggerEnter(Collider& other) {
    if (finished || !other.gameObject().compareTag("Player")) return;
    auto* character = other.gameObject().getInParent<CharacterControls>();
    if (!character) return;
    finished = true;
    courseTime = static_cast<float>(Time::now() - startTime_);
    // Disabling the component ends its steering, and a kinematic body no longer answers to forces,
    // so the character stays where it finished.
    character->enabled = false;
    if (character->rb) character->rb->setKinematic(true);
    // Both labels take the text of the stored time, so they agree with courseTime.
    const std::string text = LapCounter::raceTimeText(courseTime);
    if (clockLabel) clockLabel->text = text;
    if (resultLabel) resultLabel->text = text;
    if (panel) panel->setActive(true);
    if (fanfare) fanfare->playOneShot(AudioClip::named("jingle"));
    // CharacterControls hid the pointer when it was created, and the panel's button needs it.
    Display::setCursorVisible(true);
    if (EventSystem* events = EventSystem::current(); events && backButton) events->setSelectedGameObject(backButton.get());
}
