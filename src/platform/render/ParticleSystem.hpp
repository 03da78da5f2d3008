#pragma once
#include <cstdint>
#include <deque>
#include <limits>
#include <random>
#include <vector>
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

class Renderer;

/// CPU particles drawn as camera-facing quads. Simulated once per frame on game time by
/// the renderer service (after onFrame and routines), headless too, so isPlaying and the
/// particle count are meaningful without a display.
class ParticleSystem : public Component {
public:
    struct Burst {
        float time = 0; ///< seconds into each cycle
        int count = 10;
    };
    struct Particle {
        Vec3 position{0}; ///< world space, or local to the emitter when !worldSpace
        Vec3 velocity{0};
        float born = 0; ///< the system's clock at birth: still marks are never touched again
        float lifetime = 1;
        float size = 1;
    };

    // Emission
    float duration = 5;        ///< seconds of one cycle
    bool looping = true;       ///< start a new cycle at the end of one
    bool playOnAwake = true;   ///< play when first active
    float emissionRate = 10;   ///< particles per second while playing
    std::vector<Burst> bursts; ///< extra particles at fixed moments of each cycle
    int maxParticles = 500;
    // Every emission (rate, bursts, trail, emit) is scaled by Display::particleDensity().
    /// Trail mode: instead of a rate in time, drop one still particle every `trailSpacing`
    /// units the emitter travels, leaving a fading ribbon of quads behind a moving object.
    bool trail = false;
    float trailSpacing = 0.25f;

    // Each new particle
    Vec2 lifetime{1, 1};       ///< seconds, uniformly between x and y
    Vec2 speed{2, 4};          ///< units per second, between x and y
    Vec2 size{0.3f, 0.5f};     ///< quad edge in units, between x and y
    Vec3 direction{0, 1, 0};   ///< local emission axis
    float spreadAngle = 25;    ///< degrees around the axis (cone half angle)
    float shapeRadius = 0;     ///< particles start within this distance of the emitter
    bool worldSpace = true;    ///< false: particles move with the emitter

    // Over each particle's life
    Vec4 startColor{1, 1, 1, 1};
    Vec4 endColor{1, 1, 1, 0};
    float endSizeScale = 1;    ///< size at death relative to birth
    float gravityModifier = 0; ///< 1 = full gravity (9.81 units/s² down)
    float drag = 0;            ///< fraction of velocity lost per second
    bool round = true;         ///< soft round quads instead of squares
    bool horizontal = false;   ///< quads lie flat facing up instead of facing the camera (skid marks)

    /// Starts (or, when paused, resumes) playing; a new cycle starts from time 0 when stopped.
    void play();
    /// Freezes particles and emission where they are.
    void pause();
    /// Ends emission; live particles finish their lives unless `clear`.
    void stop(bool clear = false);
    /// Emits now, regardless of state.
    void emit(int count);
    void clear();

    /// Playing: emitting, or a finished cycle whose particles are still alive.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    /// Stopped with no particle left: nothing to simulate until it plays or emits again.
    bool dormant() const { return state_ == State::Stopped && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::deque<Particle>& particles() const { return particles_; }
    /// Seconds a particle has lived.
    float ageOf(const Particle& p) const { return clock_ - p.born; }
    /// 0 at birth, 1 at death.
    float lifeOf(const Particle& p) const { return p.lifetime > 0 ? std::min(ageOf(p) / p.lifetime, 1.0f) : 1.0f; }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    /// Colour and size of a particle now.
    Vec4 colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    /// A particle's position in world space.
    Vec3 worldPosition(const Particle& p) const;

    ~ParticleSystem() override;
    void onCreate() override;
    void onStart() override;
    /// Advances the particles and emission by `seconds` (nothing while paused).
    void simulate(float seconds);
    /// Seeds this system's own random stream (particles never draw from the game's Random).
    void seed(std::uint32_t s) { rng_.seed(s); }

private:
    friend class Renderer;
    enum class State { Stopped, Playing, Paused };
    void wake();
    void spawn(const Vec3& worldAt);
    float uniform(float a, float b);
    int scaled(float count);
    void removeDead();
    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0;
    float trailCarry_ = 0;
    Vec3 lastEmitter_{0};
    bool hasLastEmitter_ = false;
    std::deque<Particle> particles_;
    float clock_ = 0; ///< seconds simulated
    bool moving_ = false; ///< some particle was given a velocity since the system last emptied
    // Deaths: nothing is looked at before the next one is due. While each particle dies no
    // earlier than the one born before it (trails, equal lifetimes) they leave from the front;
    // otherwise a sweep runs.
    bool deathsInOrder_ = true;
    float lastDeath_ = -std::numeric_limits<float>::infinity();
    float nextDeath_ = std::numeric_limits<float>::infinity();
    std::minstd_rand rng_{12345};
    Renderer* renderer_ = nullptr; ///< the one simulating it while it is awake
};
