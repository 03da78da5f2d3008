#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/animation/AnimationCurve.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Template.hpp"

class AudioSource;
class CarAI;
class CarPathFollow;
class Collider;
class Game_Manager;
class GameObject;
class Rigidbody;
class Text;
class goldmanager;
class grip_Datas;
class respawnOrder;

/// The car entity shared by human players and bots: set-up, bindings, touch input,
/// pause, trigger reactions and the speed read-out. Every physics step it runs one of
/// the two drive models (see CarDriveModel). Units: world units, seconds, degrees.
class CarController : public Component {
public:
    CarController();
    ~CarController() override;

    // --- party gold display ---
    Ref<goldmanager> goldManager;
    Ref<Text> goldtext;
    int whatplayers = 1; ///< human players, read at start
    int goldint = 0;     ///< gold of this car in the current level

    // --- flip correction ---
    float turningRate = 30; ///< degrees per second
    Quat resetquaternion = Math::Identity;
    bool rot_correct = false;

    float carAngle = 0; ///< slope value of the last slope probe, degrees
    int myLayerMask = Physics::kDefaultRaycastLayers;
    bool b_Pause = false;
    AnimationCurve curveRotation;     ///< steering build-up, over ReachMaxRotation 0..1
    AnimationCurve curveAcceleration; ///< thrust build-up, over ReachMaxRotationAcc 0..1
    int playerNumber = 1;    ///< 1-based grid number

    // --- bindings ---
    std::string Input_Left = "Left";
    std::string Input_Right = "Right";
    std::string Input_Accelerator = "Vertical";
    std::string Input_Break;
    std::string Respawn; ///< gamepad button name
    KeyCode key_Left{};
    KeyCode key_Right{};
    KeyCode key_Up{};
    KeyCode key_Down{};
    KeyCode key_Respawn{};

    // --- speed and steering tuning ---
    float MaxSpeed = 3; ///< units per second
    float offsetSpeedDifficultyManager = 0;
    float offsetSpeedForMobile = 0;
    float CarRotationSpeed = 1.5f; ///< steering build-up per second
    float offsetRotationForMobile = 0;
    Ref<Rigidbody> rb;

    // --- suspension ---
    float springConstant = 0; ///< N per unit of compression
    float damperConstant = 0; ///< N per unit per second
    float SpringHeight = 0.11f;
    float restLength = 0;
    float dis = 0.2f; ///< wheel ray length
    float offsetWheelFront = 1, offsetWheelRear = 1;
    Vec3 eulerAngleVelocity{0}; ///< turn rate at full steering, degrees per second
    float Force = 120;    ///< thrust, N
    float BrakeForce = 35; ///< grip and damping scale
    Ref<GameObject> t_ApplyForce;
    float Coeff = 0.15f; ///< longitudinal grip
    float refCoeffZ_Min = 0.5f, refCoeffZ_Max = 1.5f;
    float CoeffZWhenCarIsSlow = 10;
    float CoeffZ = 1.5f; ///< current lateral grip
    Vec3 com{0};         ///< centre of mass, body space
    float DirBackward_ = 1;
    int NumberOfWheelThatTouchGround = 0;
    /// Wheel ray origins: 0, 1 front, 2, 3 rear.
    std::vector<Ref<GameObject>> RayCastWheels;
    std::vector<float> springforce2, damperForce2, previous_Length2, current_Length2, springVelocity2;
    Ref<GameObject> frontCapsuleCollider;
    std::vector<Ref<GameObject>> Wheel_X_Rotate; ///< wheel pivots (suspension, steering)
    std::vector<float> Wheel_X_RefLocalPosition; ///< rest height of each pivot
    std::vector<Ref<GameObject>> Wheel_Z_Rotate; ///< spinning wheel meshes
    std::vector<float> tmpAngle;                 ///< [0] steering hold timer, [1] front wheel angle

    // --- sounds ---
    Ref<AudioSource> audio_;
    float MaxAudioPitch = 0.9f;
    Ref<AudioSource> objSkid_Sound, obj_CarImpact_Sound;
    Ref<AudioSource> hexsound;

    // --- drive state ---
    float tmpmulti = 0;  ///< thrust scale, 0.25 reversing .. 1 forward
    float tmprotate = 0; ///< turn enable ramp
    float Input_Acceleration = 0; ///< smoothed throttle, -1..1
    bool b_btn_Acce = false, b_btn_Break = false;
    float btn_Rotation = 0; ///< smoothed steering, -1..1
    bool b_btn_Left = false, b_btn_Right = false;
    bool b_RespawnMobile = false;
    Ref<CarPathFollow> carPathFollow;
    float timerBeforeRespawn = 0; ///< stuck timer, seconds
    Template RespawnCloud;
    bool b_CarIsRespawning = false;
    Ref<GameObject> Capsule_Rear, Capsule_Front, BodyCollider;
    Ref<Collider> ColliderCarOnBack;
    Ref<GameObject> Grp_BodyPlusBlobShadow;
    Ref<GameObject> pivotCarSelection;
    bool b_AutoAcceleration = false; ///< a bot drives this car; decided at start
    bool b_allowRandomCarValue = true;
    Ref<CarAI> carAI;
    float randomSpeedOffset = 0;
    bool b_CarAccelerate = false;
    float tmpFakeBodyRotation = 0, BodyRotationValue = 5; ///< degrees
    bool StopAcceleration = false;
    float Slide_01 = 1, Slide_02 = 0, Slide_03 = 0;
    AnimationCurve curve_01; ///< spring direction blend speed, over Slide_03 0..1
    float ReachMaxRotation = 0, ReachMaxRotationAcc = 0;
    int turnDirection = 0;
    bool b_CarMoveForward = true;
    float t = 0;
    bool raceIsFinished = false;
    /// A finished car keeps its thrust: set by a finished bot's driver, which crawls it
    /// along the road's edge instead of leaving it to roll to a stop on the racing line.
    bool b_DriveAfterFinish = false;
    Ref<Game_Manager> gameManager;
    bool b_CountdownActivate = false;
    bool b_MaxAccelerationAfterCountdown = true;
    Vec3 tmpVelocity{0};
    Ref<GameObject> camTarget;
    bool b_InitInputWhenGameStart = true;
    Vec3 refEulerAngleVelocity{0};
    float GripForward = 1, SlideCoeff = 1, SlideEulerAngleY = 20;
    int LastSuface = 0;
    bool b_UseSlidingSystem = false;
    std::shared_ptr<const grip_Datas> gripSurface; ///< surface table of the scene, if any
    Ref<respawnOrder> respawnManager;              ///< respawn slots of the scene, if any
    bool b_AccelerationImpact = false;
    float offsetRotationWall = 0;

    // --- operations ---
    void UpdateCarInputs();
    /// The key whose name is exactly `playerLoad`; KeyCode::None otherwise.
    static KeyCode FindTheKeyCodeUpdate(const std::string& playerLoad);
    void InitCarAudioSource();

    void Btn_AccelerationActivate();
    void Btn_AccelerationDeactivate();
    void Btn_BreakActivate();
    void Btn_BreakDeactivate();
    void Btn_LeftActivate();
    void Btn_LeftDeactivate();
    void Btn_RightActivate();
    void Btn_RightDeactivate();
    void Btn_Respawn();

    void Pause();
    /// Forward speed: z of the body velocity in the body's own axes.
    float _localVelovity() const;
    /// Speed read-out: |v| / 5 x 220, rounded half to even; 0 unless positive.
    float VKZ_KMH() const;
    /// Puts the car back on its wheels at the checkpoint nearest its route target (see
    /// CarRespawn). Ignored while a respawn is under way; a scene without checkpoints has
    /// nowhere to put the car, so there the request is only logged.
    void RespawnTheCar();
    /// Copies the grip values of the ground under the car when the ground type changes.
    void CheckSurface();
    /// The same for a ground already found by a probe of this step (none: nothing changes).
    void CheckSurface(const GameObject* ground);
    void beklecorrect();

    /// One physics step of the first and of the sliding drive model.
    void driveFirstModel();
    void driveSlidingModel();

    /// The speed cap: MaxSpeed plus every offset.
    float speedCap() const { return MaxSpeed + randomSpeedOffset + offsetSpeedDifficultyManager + offsetSpeedForMobile; }
    /// Starts the landing re-roll routine `I_AllowRandomCarValue`.
    void startAllowRandomCarValue();

    void onCreate() override;
    void onStart() override;
    void onStep() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onCollisionBegin(const Collision& collision) override;

private:
    /// Volumes the car is inside, with how many of its colliders touch each: a volume
    /// acts once when the car enters it, however many of the car's colliders it meets.
    struct VolumeContact {
        Ref<Collider> volume;
        int touching;
    };
    std::vector<VolumeContact> volumes_;
    void volumeEntered(GameObject& volume);
    Routine I_AllowRandomCarValue();
    Routine VKZ_I_audioFadeIn();
    void flipCorrection();
    void findGoldDisplay();
};
