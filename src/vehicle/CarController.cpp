/*
 * Holds the lasting state of a car and the events that change it, while each physics step is
 * handed to a CarDriveModel built for that step. onCreate() records the wheels' rest heights and
 * the countdown flag, onStart() finds the body, bot, surface table and gold display, and from then
 * on onStep() drives and onFrame() levels a flipped car. Button methods only set flags, which the
 * drive model reads in its next step. Trigger contacts are counted per volume, so a reaction runs
 * once per entry of the car and not once per collider.
 */
#include "vehicle/CarController.hpp"
#include <cmath>
#include "ai/CarAI.hpp"
#include "data/PrefKeys.hpp"
#include "input/BindingKey.hpp"
#include "input/InitMobileInputs.hpp"
#include "party/destroyscript.hpp"
#include "party/goldmanager.hpp"
#include "party/katindiscript.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Display.hpp"
#include "platform/system/Prefs.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Game_Manager.hpp"
#include "vehicle/CarDriveModel.hpp"
#include "vehicle/CarRespawn.hpp"
#include "vehicle/SurfaceManager.hpp"
#include "vehicle/respawnOrder.hpp"

// The drive model runs over the shortest of the per-wheel vectors, so four slots in each allow
// four wheels; a shorter one would leave wheels without a spring.
CarController::CarController()
    : key_Left(KeyCode::LeftArrow), key_Right(KeyCode::RightArrow), key_Up(KeyCode::UpArrow),
      key_Down(KeyCode::DownArrow), key_Respawn(KeyCode::H), springforce2(4, 0.0f), damperForce2(4, 0.0f),
      previous_Length2(4, 0.0f), current_Length2(4, 0.0f), springVelocity2(4, 0.0f), tmpAngle(4, 0.0f) {}

CarController::~CarController() = default;

// --- lifecycle ---

void CarController::onCreate() {
    // The race manager sets playerNumber right after cloning, so nothing here may use it.
    for (const Ref<GameObject>& pivot : Wheel_X_Rotate)
        Wheel_X_RefLocalPosition.push_back(pivot ? pivot->transform.localPosition.y : 0.0f);
    if (GameObject* gm = gameObject().scene().find("Game_Manager")) {
        gameManager = gm->get<Game_Manager>();
        if (gameManager) b_CountdownActivate = gameManager->b_UseCountdown;
    }
}

void CarController::onStart() {
    if (b_InitInputWhenGameStart) UpdateCarInputs();
    rb = gameObject().get<Rigidbody>();
    if (audio_) audio_ = audio_->gameObject().get<AudioSource>();
    if (CarAI* ai = gameObject().get<CarAI>()) carAI = ai;
    // Settled before InitCarAudioSource() and findGoldDisplay() below, since both choose by
    // b_AutoAcceleration.
    if (carAI && carAI->enabled) b_AutoAcceleration = true;
    // The sliding model raises eulerAngleVelocity.y during a slide and brings it back to this
    // copy, so it has to be taken before the first step.
    if (b_UseSlidingSystem) refEulerAngleVelocity = eulerAngleVelocity;
    InitCarAudioSource();
    Display::setTargetFrameRate(60);

    Scene& scene = gameObject().scene();
    if (GameObject* surfaces = scene.find("Surface_Manager"))
        if (auto* manager = surfaces->get<SurfaceManager>()) gripSurface = manager->grip;
    if (GameObject* order = scene.find("RespawnOrderList")) respawnManager = order->get<respawnOrder>();

    startRoutine("VKZ_I_audioFadeIn", VKZ_I_audioFadeIn());
    goldint = 0;
    whatplayers = Prefs::getInt(PrefKeys::HowManyPlayers, 1);
    findGoldDisplay();
}

// Binds the gold counter for a human car. With one human the text is bound as well; with more, the
// display object is switched off, but goldManager stays set and volumeEntered() still calls it.
void CarController::findGoldDisplay() {
    if (b_AutoAcceleration) return;
    auto* display = gameObject().scene().findFirst<goldmanager>();
    if (!display) return;
    goldManager = display;
    if (whatplayers == 1)
        goldtext = display->goldtext;
    else
        display->gameObject().setActive(false);
}

void CarController::onStep() {
    if (b_UseSlidingSystem)
        driveSlidingModel();
    else
        driveFirstModel();
}

void CarController::driveFirstModel() { CarDriveModel(*this, CarDriveModel::Variant::First).run(); }

void CarController::driveSlidingModel() { CarDriveModel(*this, CarDriveModel::Variant::Sliding).run(); }

void CarController::onFrame() {
    if (rot_correct) flipCorrection();
}

// --- bindings ---

void CarController::UpdateCarInputs() {
    // The number is read at the time of the call, so a car whose playerNumber changes later needs
    // another call to get that player's bindings.
    const int n = playerNumber;
    auto pad = [n](int action) { return Prefs::getString(BindingKey::make(n, BindingKey::kPad, action), ""); };
    auto key = [n](int action) {
        return FindTheKeyCodeUpdate(Prefs::getString(BindingKey::make(n, BindingKey::kDesktop, action), ""));
    };
    Input_Left = pad(BindingKey::Left);
    Input_Right = pad(BindingKey::Right);
    Input_Accelerator = pad(BindingKey::Acceleration);
    Input_Break = pad(BindingKey::Break);
    Respawn = pad(BindingKey::RespawnAction);
    key_Left = key(BindingKey::Left);
    key_Right = key(BindingKey::Right);
    key_Up = key(BindingKey::Acceleration);
    key_Down = key(BindingKey::Break);
    key_Respawn = key(BindingKey::RespawnAction);

    // The on-screen buttons are wired to a single car, that of player 1.
    if (playerNumber != 1) return;
    if (GameObject* canvas = gameObject().scene().find("Canvas_MobileButtons"))
        if (auto* mobile = canvas->get<InitMobileInputs>()) mobile->F_InitMobileButtons(gameObject());
}

KeyCode CarController::FindTheKeyCodeUpdate(const std::string& playerLoad) { return keyFromName(playerLoad); }

void CarController::InitCarAudioSource() {
    if (!audio_) return;
    if (!gameObject().scene().findWithTag("CameraMainMenu")) audio_->mute = false;
    // A bot's engine is fully positional and fades with distance; a human's is mostly flat, so it
    // stays audible wherever the camera sits.
    audio_->spatialBlend = b_AutoAcceleration ? 1.0f : 0.25f;
}

Routine CarController::VKZ_I_audioFadeIn() {
    if (!audio_) co_return;
    // The volume configured on the source is the goal of the fade, so it must be read before it is
    // set to 0.
    const float target = audio_->volume();
    audio_->setVolume(0);
    audio_->play();
    // The source is tested again after every suspension because it may be gone by then. The exact
    // comparison relies on approach() landing on the target. At 0.2 per second a target of 0.6
    // takes three seconds, and paused frames add nothing.
    while (audio_ && audio_->volume() != target) {
        if (!b_Pause) audio_->setVolume(Math::approach(audio_->volume(), target, 0.2f * Time::frame()));
        co_await nextFrame();
    }
    co_await nextFrame();
}

// --- touch and bot input ---

void CarController::Btn_AccelerationActivate() {
    b_btn_Acce = true;
    b_btn_Break = false;
}
void CarController::Btn_AccelerationDeactivate() {
    b_btn_Acce = false;
    b_btn_Break = false;
}
// Leaves b_btn_Acce as it is. throttleInput() tests the accelerator first, so with both flags set
// the car accelerates.
void CarController::Btn_BreakActivate() { b_btn_Break = true; }
void CarController::Btn_BreakDeactivate() {
    b_btn_Acce = false;
    b_btn_Break = false;
}
void CarController::Btn_LeftActivate() {
    // The last pressed side wins: each press clears the other flag, so the two are not set
    // together by these methods.
    b_btn_Left = true;
    b_btn_Right = false;
}
void CarController::Btn_LeftDeactivate() { b_btn_Left = false; }
void CarController::Btn_RightActivate() {
    b_btn_Right = true;
    b_btn_Left = false;
}
void CarController::Btn_RightDeactivate() { b_btn_Right = false; }
void CarController::Btn_Respawn() {
    // The press is stored until the next physics step, where respawnRequest() consumes it.
    // Refusing it here keeps a press made during the countdown from firing once the race starts.
    if (!raceIsFinished && !b_CountdownActivate && !b_CarIsRespawning) b_RespawnMobile = true;
}

// --- pause, speed, respawn, surfaces ---

void CarController::Pause() {
    // One call freezes the car and the next releases it, so calls have to come in pairs. The
    // velocity is stored before the body turns kinematic, to be given back on release.
    if (!b_Pause) {
        if (rb) {
            tmpVelocity = rb->velocity();
            rb->setKinematic(true);
        }
        if (audio_) audio_->pause();
        b_Pause = true;
        return;
    }
    b_Pause = false;
    if (audio_) audio_->unPause();
    // A car in the middle of a respawn stays kinematic, since CarDriveModel::run() takes that
    // state as the sign that the car is not to be driven yet.
    if (!b_CarIsRespawning && rb) {
        rb->setKinematic(false);
        rb->setVelocity(tmpVelocity);
    }
}

float CarController::_localVelovity() const {
    if (!rb) return 0;
    // The inverse rotation turns the world velocity into the car's own axes, so the result is
    // negative when the car rolls backwards.
    return (glm::inverse(rb->rotation()) * rb->velocity()).z;
}

float CarController::VKZ_KMH() const {
    if (!rb) return 0;
    // nearbyint rounds to nearest with ties to even under the default rounding mode.
    float kmh = std::nearbyint(Math::magnitude(rb->velocity()) / 5.0f * 220.0f);
    // A speed of 3 reads 3 / 5 * 220 = 132. The comparison also turns NaN into 0, because NaN > 0
    // is false.
    return kmh > 0 ? kmh : 0.0f;
}

void CarController::RespawnTheCar() {
    if (b_CarIsRespawning) return;
    Log::line("Car Respawn");
    GameObject* checkpoint = CarRespawn::FindClosestCheckpoint(*this);
    if (!checkpoint) return;
    // Set only once a checkpoint is found; set earlier, a scene without checkpoints would leave
    // the flag up and block each later request.
    b_CarIsRespawning = true;
    const Transform& spot = checkpoint->transform;
    startRoutine("RepawnInitialization", CarRespawn::RepawnInitialization(*this, spot.position(), spot.rotation(),
                                                                          respawnOrder::checkpointNumber(*checkpoint)));
}

void CarController::CheckSurface() {
    if (!gripSurface || gripSurface->listOfSurface.empty() || !rb) return;
    // The car's own colliders sit around the ray's origin; only the ground may answer.
    const int mask = Physics::kDefaultRaycastLayers & ~(1 << gameObject().layer);
    RaycastHit hit;
    // The probe follows the world's down axis and not the car's, so a tilted car is still judged
    // by the ground beneath it.
    if (Physics::raycast(rb->position(), -Math::Up, 10.0f, mask, &hit)) CheckSurface(hit.gameObject);
}

void CarController::CheckSurface(const GameObject* ground) {
    if (!ground || !gripSurface) return;
    const std::vector<_Surface>& list = gripSurface->listOfSurface;
    if (list.empty()) return;
    auto copy = [this](const _Surface& s) {
        CoeffZWhenCarIsSlow = s.CoeffZWhenCarIsSlow;
        GripForward = s.GripForward;
        BrakeForce = s.BrakeForce;
        SlideCoeff = s.SlideCoeff;
        SlideEulerAngleY = s.SlideEulerAngleY;
    };
    // The first entry with the ground's tag decides. Its values are copied only when the index
    // differs from LastSuface: going from entry 0 to entry 2 copies once, and further steps on
    // entry 2 leave the fields alone. As LastSuface starts at 0, a car starting on entry 0 keeps
    // its own tuning until it meets another surface.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]._Tag != ground->tag) continue;
        if (static_cast<int>(i) != LastSuface) copy(list[i]);
        LastSuface = static_cast<int>(i);
        return;
    }
    // Ground whose tag is not listed counts as entry 0, which makes the first entry of the table
    // the default surface.
    if (LastSuface != 0) {
        copy(list[0]);
        LastSuface = 0;
    }
}

// --- landing re-roll ---

void CarController::startAllowRandomCarValue() { startRoutine("I_AllowRandomCarValue", I_AllowRandomCarValue()); }

Routine CarController::I_AllowRandomCarValue() {
    // Closes the gate that landingReroll() tests, so one landing, which can last several steps,
    // re-rolls a bot once. It opens again after one second of unpaused time.
    b_allowRandomCarValue = false;
    if (carAI && carAI->enabled) carAI->F_RandomCarValues();
    t = 0;
    while (t < 1) {
        if (!b_Pause) t = Math::approach(t, 1, Time::frame());
        co_await nextFrame();
    }
    b_allowRandomCarValue = true;
}

// --- flip correction ---

void CarController::beklecorrect() { rot_correct = true; }

void CarController::flipCorrection() {
    // Spin left over from the crash would work against the levelling, so it is cleared on every
    // frame of the turn.
    if (rb) rb->setAngularVelocity(Vec3{0});
    Transform& tr = transform();
    // Keeps the heading and drops pitch and roll. At the default 30 degrees per second a car lying
    // on its roof needs about six seconds.
    resetquaternion = Math::euler(0, tr.eulerAngles().y, 0);
    Quat turned = Math::rotateTowards(tr.rotation(), resetquaternion, turningRate * Time::frame());
    float rollOff = Math::eulerAngles(turned).z - Math::eulerAngles(resetquaternion).z;
    // Measured on 0..360, so a roll just below 360 is not level yet and keeps turning.
    if ((rollOff >= -1 && rollOff <= 1) || Math::angle(turned, resetquaternion) == 0) {
        // Only the roll is compared above, so the snap also removes what is left of the pitch.
        turned = resetquaternion;
        rot_correct = false;
    }
    tr.setRotation(turned);
    if (rb) rb->moveRotation(turned);
}

// --- triggers and collisions ---

void CarController::onTriggerEnter(Collider& other) {
    // Two car colliders entering one volume bring its count to 2 but call volumeEntered() once.
    // The volume is forgotten when both have left, and only then can a new entry act again.
    for (VolumeContact& v : volumes_)
        if (v.volume == &other) {
            ++v.touching;
            return;
        }
    // A volume destroyed while the car was inside leaves an empty reference behind; such entries
    // are dropped here so the list does not grow.
    std::erase_if(volumes_, [](const VolumeContact& v) { return !v.volume; });
    volumes_.push_back({&other, 1});
    volumeEntered(other.gameObject());
}

void CarController::onTriggerExit(Collider& other) {
    for (auto it = volumes_.begin(); it != volumes_.end(); ++it)
        if (it->volume == &other) {
            if (--it->touching <= 0) volumes_.erase(it);
            return;
        }
}

void CarController::volumeEntered(GameObject& volume) {
    const std::string& tag = volume.tag;
    if (tag == "katindi") {
        // Levelling starts half a second after the entry and then runs in onFrame() until
        // flipCorrection() clears rot_correct.
        invoke("beklecorrect", 0.5, [this] { beklecorrect(); });
        if (!b_AutoAcceleration)
            if (auto* floor = volume.get<katindiscript>()) floor->oynatfall();
    }
    if (tag == "hexagone") {
        auto* tile = volume.get<destroyscript>();
        if (b_AutoAcceleration) {
            if (tile) tile->bekledestroy();
        } else {
            if (tile) tile->bekledestroysound();
            // A tile pays once, while it is there: driving over it again or falling through
            // its hole shows no coin and counts none.
            if (!tile || !tile->takeGold()) return;
            if (goldManager) goldManager->goldanim();
            if (hexsound) hexsound->play();
            // Gold is counted with a single human only, the same case in which findGoldDisplay()
            // binds the text.
            if (whatplayers == 1) {
                goldint += 1;
                if (goldtext) goldtext->text = std::to_string(goldint);
            }
            Log::line("sesçaaaal");
        }
    }
    if (tag == "RespawnZone") RespawnTheCar();
    if (tag == "Finishcollider") {
        // A human's arrival opens the finish panel, while a bot's arrival is passed to the race
        // manager.
        if (!b_AutoAcceleration) {
            Log::line("player kazandı");
            if (gameManager && gameManager->UIFinishPanel) gameManager->UIFinishPanel->setActive(true);
        } else if (gameManager) {
            gameManager->botkontrol();
        }
    }
}

void CarController::onCollisionBegin(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->tag != "BallZone") return;
    RespawnTheCar();
    Log::line("çalıştı");
}
