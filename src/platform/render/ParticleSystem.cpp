/*
 * Emits, moves and ages particles through a play, pause and stop cycle. Each simulate step first
 * moves the living and removes the dead, then fires bursts and adds trail or rate particles, and
 * last wraps or ends the cycle. Particles record their birth on the shared clock, so ageing needs
 * no write to them. spawn and removeDead together maintain the death times and the order and
 * motion flags, which let a step leave resting particles untouched.
 */
#include "platform/render/ParticleSystem.hpp"
#include <cmath>
#include "platform/render/Renderer.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/system/Display.hpp"

namespace {
constexpr float kGravity = 9.81f;

float density() { return std::max(Display::particleDensity(), 0.0f); }

/// Unit vector within `halfAngleDeg` of `axis`, uniform over the spherical cap.
Vec3 coneDirection(const Vec3& axis, float halfAngleDeg, float u, float v) {
    Vec3 a = Math::normalized(axis);
    if (glm::length(a) < 0.5f) a = Math::Up;
    float cosMax = std::cos(std::clamp(halfAngleDeg, 0.0f, 180.0f) * Math::Deg2Rad);
    // Picking the cosine evenly spreads directions evenly over the cap's area. With a half angle
    // of 180, cosMax is -1, so u 0.5 gives cosT 0, the equator.
    float cosT = 1 - u * (1 - cosMax);
    float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    float phi = v * 2 * Math::PI;
    // Crossing with Up gives almost nothing for a nearly vertical axis, so Right takes over there.
    Vec3 side = std::fabs(a.y) < 0.9f ? glm::normalize(glm::cross(a, Math::Up)) : glm::normalize(glm::cross(a, Math::Right));
    Vec3 other = glm::cross(a, side);
    return a * cosT + (side * std::cos(phi) + other * std::sin(phi)) * sinT;
}
} // namespace

float ParticleSystem::uniform(float a, float b) {
    float u = static_cast<float>(rng_() - std::minstd_rand::min()) / static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    return a + (b - a) * u;
}

// Rounds to the nearest whole: a count of 5 at density 0.5 gives 2.5, which becomes 3.
int ParticleSystem::scaled(float count) { return static_cast<int>(std::lround(count * density())); }

ParticleSystem::~ParticleSystem() {
    // The renderer must drop its reference before this object goes away.
    if (renderer_) renderer_->forget(*this);
}

void ParticleSystem::onCreate() { Engine::current().system<Renderer>(); }

void ParticleSystem::wake() {
    if (renderer_ || !Engine::exists()) return;
    if (Renderer* r = Engine::current().findSystem<Renderer>()) r->wake(*this);
}

void ParticleSystem::onStart() {
    if (playOnAwake && state_ == State::Stopped) play();
}

void ParticleSystem::play() {
    // Resuming keeps the cycle time and carries; only a start from Stopped resets them. Particles
    // left from an earlier run stay alive.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing) return;
    wake();
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    trailCarry_ = 0;
    // The first step then only records the emitter's position, so no trail is drawn from where the
    // last run ended.
    hasLastEmitter_ = false;
}

void ParticleSystem::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::stop(bool clearParticles) {
    // Without clearing, the remaining particles go on moving and ageing, since simulate returns
    // early only when paused.
    state_ = State::Stopped;
    emitting_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::clear() {
    particles_.clear();
    // On an empty list this resets the death times and flags.
    removeDead();
}

void ParticleSystem::removeDead() {
    // Nothing due (by a margin over rounding): the particles themselves are not looked at.
    if (!particles_.empty() && clock_ - nextDeath_ < -1e-3f) return;
    auto dead = [&](const Particle& p) { return ageOf(p) >= p.lifetime; };
    nextDeath_ = std::numeric_limits<float>::infinity();
    // While deaths follow birth order the dead sit at the front, and the loop can stop at the
    // first living particle. Otherwise the whole list has to be scanned.
    if (deathsInOrder_) {
        while (!particles_.empty() && dead(particles_.front())) particles_.pop_front();
        if (!particles_.empty()) nextDeath_ = particles_.front().born + particles_.front().lifetime;
    } else {
        std::erase_if(particles_, dead);
        for (const Particle& p : particles_) nextDeath_ = std::min(nextDeath_, p.born + p.lifetime);
    }
    if (!particles_.empty()) return;
    moving_ = false;
    deathsInOrder_ = true;
    lastDeath_ = -std::numeric_limits<float>::infinity();
    nextDeath_ = std::numeric_limits<float>::infinity();
}

void ParticleSystem::emit(int count) {
    Vec3 at = transform().position();
    for (int i = 0, n = scaled(static_cast<float>(count)); i < n; ++i) spawn(at);
}

void ParticleSystem::spawn(const Vec3& worldAt) {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    Vec3 dir = coneDirection(direction, spreadAngle, uniform(0, 1), uniform(0, 1));
    // The cube root spreads points evenly through the sphere's volume: an eighth of them fall
    // within half the radius, as cbrt(0.125) is 0.5.
    Vec3 offset = shapeRadius > 0 ? coneDirection(Math::Up, 180, uniform(0, 1), uniform(0, 1)) * (shapeRadius * std::cbrt(uniform(0, 1)))
                                  : Vec3{0};
    float s = uniform(speed.x, speed.y);
    if (worldSpace) {
        p.position = worldAt + offset;
        // Only the rotation is applied, so the object's scale does not change the speed in world
        // space.
        p.velocity = transform().rotation() * dir * s;
    } else {
        p.position = transform().inverseTransformPoint(worldAt) + offset;
        p.velocity = dir * s;
    }
    p.lifetime = std::max(uniform(lifetime.x, lifetime.y), 1e-3f);
    p.size = uniform(size.x, size.y);
    p.born = clock_;
    if (p.velocity != Vec3{0}) moving_ = true;
    const float death = p.born + p.lifetime;
    // Lifetimes of 3 and then 1 at the same clock make the later particle die first, which rules
    // out removal from the front until the list has emptied.
    if (death < lastDeath_) deathsInOrder_ = false;
    lastDeath_ = std::max(lastDeath_, death);
    nextDeath_ = std::min(nextDeath_, death);
    particles_.push_back(p);
    wake();
}

Vec4 ParticleSystem::colorOf(const Particle& p) const { return glm::mix(startColor, endColor, lifeOf(p)); }

float ParticleSystem::sizeOf(const Particle& p) const { return p.size * (1 + (endSizeScale - 1) * lifeOf(p)); }

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().transformPoint(p.position);
}

void ParticleSystem::simulate(float dt) {
    if (state_ == State::Paused || dt <= 0) return;

    // Drag 2 with a step of 0.1 keeps 0.8 of the velocity; the floor at zero stops a long step
    // from reversing it.
    float keep = std::max(0.0f, 1 - drag * dt);
    Vec3 fall{0, -kGravity * gravityModifier * dt, 0};
    // Marks laid still (skid trails) age by the clock alone: nothing walks them.
    clock_ += dt;
    if (moving_ || gravityModifier != 0)
        for (Particle& p : particles_) {
            p.velocity = p.velocity * keep + fall;
            p.position += p.velocity * dt;
        }
    removeDead();

    if (state_ != State::Playing) return;
    // A cycle that has ended stays Playing until its last particle is gone.
    if (!emitting_) {
        if (particles_.empty()) state_ = State::Stopped;
        return;
    }

    // Bursts due in [previous time, new time) of this cycle, and of the next one on a wrap.
    float from = time_, to = time_ + dt;
    auto fire = [&](float a, float b) {
        // The range excludes its end, so a burst falling on the joint of two steps fires once, in
        // the later one.
        for (const Burst& burst : bursts)
            if (burst.time >= a && burst.time < b) emit(burst.count);
    };
    fire(from, std::min(to, duration));

    Vec3 here = transform().position();
    if (trail) {
        if (hasLastEmitter_ && density() > 0) {
            float spacing = std::max(trailSpacing, 0.01f) / density();
            float moved = glm::length(here - lastEmitter_);
            if (moved > spacing * static_cast<float>(maxParticles)) trailCarry_ = moved = 0; // a teleport leaves no ribbon
            // Distance to the next mark. With spacing 1, carry 0.4 and a move of 2, marks fall at
            // 0.6 and 1.6, and 0.4 is carried on.
            float d = spacing - trailCarry_;
            for (; d <= moved; d += spacing) spawn(glm::mix(lastEmitter_, here, moved > 0 ? d / moved : 1.0f));
            trailCarry_ = moved - (d - spacing);
        }
    } else {
        // The fraction is carried between steps: 0.4 particles a step yields the first spawn on
        // the third step, with 0.2 left over.
        rateCarry_ += emissionRate * density() * dt;
        for (; rateCarry_ >= 1; rateCarry_ -= 1) spawn(here);
    }
    // Recorded in rate mode too, so switching trail on later starts from the current spot.
    lastEmitter_ = here;
    hasLastEmitter_ = true;

    time_ = to;
    if (time_ >= duration) {
        if (looping && duration > 0) {
            // Keeps the overshoot so loops do not drift: duration 5 and time 5.25 continue at
            // 0.25, after firing the bursts due before that.
            time_ = std::fmod(time_, duration);
            fire(0, time_);
        } else {
            time_ = duration;
            emitting_ = false;
            if (particles_.empty()) state_ = State::Stopped;
        }
    }
}
