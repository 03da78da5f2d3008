#include "audio/AudioManager.hpp"
#include "audio/ToggleSoundManager.hpp"
#include "data/PrefKeys.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/widgets/Slider.hpp"
#include "platform/ui/widgets/Toggle.hpp"
#include "support/EngineFixture.hpp"

namespace {
/// An options screen as the menu wires it: the slider's handler is ChangeGlobalVolume, the
/// toggle's MuteUnmuteAudio. The toggle starts off, so switching it on at start shows.
class AudioManagerTest : public EngineFixture {
protected:
    AudioManagerTest() { Prefs::openInMemory(); }

    AudioManager& build() {
        Scene::Batch batch(scene()); // as a recipe does: start-up sees the wired widgets
        GameObject& canvas = UiBuilder::canvas(scene(), "Canvas");
        slider = &UiBuilder::slider(canvas.transform, "Volume");
        toggle = &UiBuilder::toggle(canvas.transform, "Toggle", "Sound", false);
        AudioManager* m = canvas.add<AudioManager>();
        m->tmpSliderVolume = slider;
        m->tmpToggleEnebleAudio = toggle;
        slider->onValueChanged.addListener([m](float v) { m->ChangeGlobalVolume(v); });
        toggle->onValueChanged.addListener([m](bool on) { m->MuteUnmuteAudio(on); });
        return *m;
    }
    /// The volume the manager holds, stored, shown and heard all agree on `v`.
    void expectVolume(const AudioManager& m, float v, bool soundOn) {
        EXPECT_FLOAT_EQ(m.volume, v);
        EXPECT_FLOAT_EQ(Prefs::getFloat(PrefKeys::GlobalVolume, -1), v);
        EXPECT_FLOAT_EQ(slider->value(), v);
        EXPECT_FLOAT_EQ(Audio::masterVolume(), v);
        EXPECT_EQ(toggle->isOn(), soundOn);
    }

    Slider* slider = nullptr;
    Toggle* toggle = nullptr;
};
} // namespace

TEST_F(AudioManagerTest, FirstLaunchStoresFullVolumeAndSwitchesSoundOn) {
    ASSERT_FALSE(Prefs::hasKey(PrefKeys::GlobalVolume));
    AudioManager& m = build();
    expectVolume(m, 1.0f, true);
}

TEST_F(AudioManagerTest, AStoredVolumeIsHeardShownAndSwitchedAtStart) {
    struct Case { float stored; bool soundOn; };
    for (Case c : {Case{0.3f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.stored);
        engine.replaceScene(std::make_unique<Scene>());
        Prefs::setFloat(PrefKeys::GlobalVolume, c.stored);
        Audio::setMasterVolume(1);
        AudioManager& m = build();
        // A stored silence shows as sound off: the switch must not claim a sound nobody hears.
        expectVolume(m, c.stored, c.soundOn);
    }
}

TEST_F(AudioManagerTest, SliderAndSoundSwitchStayInStep) {
    AudioManager& m = build();
    slider->setValue(0);
    expectVolume(m, 0.0f, false);
    // Moving up again switches sound on at the slider's value, not at the unmute volume.
    slider->setValue(0.2f);
    expectVolume(m, 0.2f, true);
    toggle->setIsOn(false);
    expectVolume(m, 0.0f, false);
    slider->setValue(0.8f);
    toggle->setIsOn(false);
    toggle->setIsOn(true);
    expectVolume(m, 0.5f, true); // unmuting comes back at half volume, whatever came before
}

TEST_F(AudioManagerTest, ThePadSoundSwitchFlipsTheToggleAndMutesThroughTheManager) {
    AudioManager& m = build();
    GameObject& button = scene().create("Mute");
    AudioSource& click = *button.add<AudioSource>();
    click.playOnAwake = false;
    click.clip = AudioClip::menuSubmit();
    ToggleSoundManager& pad = *button.add<ToggleSoundManager>();
    pad.clic = &click;
    pad.toggle = toggle;
    frames(1);

    pad.GamePadMuteUnMuteSound(); // no manager: only the click
    EXPECT_TRUE(click.isPlaying());
    expectVolume(m, 1.0f, true);

    pad.audioListener = &m;
    pad.GamePadMuteUnMuteSound();
    expectVolume(m, 0.0f, false);
    pad.GamePadMuteUnMuteSound();
    expectVolume(m, 0.5f, true);
}
