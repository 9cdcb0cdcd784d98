/*
 * Moves particles on the CPU from birth to death and decides on each step how many new ones are
 * born. Play, Stop and Emit set the emission state; Update turns elapsed game time into short
 * steps and hands them to Simulate, which ages the living first and then emits through Emit and
 * SpawnOne. Emission and living particles together decide whether the emitter is playing, and an
 * emitter with neither has its updates held until Play or Emit lifts the hold.
 */
#include "engine/render/particle_system.h"

#include "engine/data/codec.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <random>

// Both values of a burst are open to data; they are used as they come, so the list must already be
// in time order.
IMMUNE_REGISTER(engine::ParticleBurst) {
    type.Field("time", &engine::ParticleBurst::time).Field("count", &engine::ParticleBurst::count);
}

IMMUNE_REGISTER(engine::ParticleSystem) {
    // The name material stands for the inherited sharedMaterial; the renderer's own copy is not a
    // registered field.
    type.Field("material", &engine::ParticleSystem::sharedMaterial)
        .Field("duration", &engine::ParticleSystem::duration)
        .Field("looping", &engine::ParticleSystem::looping)
        .Field("playOnAwake", &engine::ParticleSystem::playOnAwake)
        .Field("startLifetime", &engine::ParticleSystem::startLifetime)
        .Field("startSpeed", &engine::ParticleSystem::startSpeed)
        .Field("speedVariation", &engine::ParticleSystem::speedVariation)
        .Field("startSize", &engine::ParticleSystem::startSize)
        .Field("endSize", &engine::ParticleSystem::endSize)
        .Field("sizeVariation", &engine::ParticleSystem::sizeVariation)
        .Field("startColor", &engine::ParticleSystem::startColor)
        .Field("endColor", &engine::ParticleSystem::endColor)
        .Field("gravity", &engine::ParticleSystem::gravity)
        .Field("rateOverTime", &engine::ParticleSystem::rateOverTime)
        .Field("bursts", &engine::ParticleSystem::bursts)
        .Field("shapeRadius", &engine::ParticleSystem::shapeRadius)
        .Field("spreadAngle", &engine::ParticleSystem::spreadAngle)
        .Field("maxParticles", &engine::ParticleSystem::maxParticles)
        .Field("additive", &engine::ParticleSystem::additive);
}

namespace engine {

namespace {

// Caps the work of one Update at about 150 steps of 1/30 s, however long the effect was out of
// sight.
constexpr double kMaxCatchUpSeconds = 5.0;
constexpr double kCatchUpStep = 1.0 / 30.0;

// Effects have their own generator: the race's shared one stays the same with or without them.
std::mt19937& EffectRandom() {
    // The seed is fixed and one sequence serves all emitters, so the same spawns in the same order
    // draw the same numbers.
    static std::mt19937 generator(0x1A2B3C4Du);
    return generator;
}

float Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(EffectRandom());
}

template <class F>
void ForEmitters(ParticleSystem& self, bool withChildren, F&& f) {
    if (!withChildren) {
        f(self);
        return;
    }
    for (ParticleSystem* p : self.object().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
    ForEmitters(*this, withChildren, [](ParticleSystem& p) {
        // Must come before emitting_ is set: StartClock only resets the clock of an emitter that
        // is not playing yet.
        p.StartClock();
        p.emitting_ = true;
        p.time_ = 0.f;
        p.rateAccumulator_ = 0.f;
        p.nextBurst_ = 0;
        p.HoldUpdates(kHoldIdle, false);
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEmitters(*this, withChildren, [](ParticleSystem& p) { p.emitting_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEmitters(*this, withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::StartClock() {
    // An emitter that still has particles keeps its clock, so time they have yet to live through
    // is not lost by a replay.
    if (!IsPlaying()) lastUpdate_ = world().time.time;
}

void ParticleSystem::Emit(int count) {
    StartClock();
    for (int i = 0; i < count; ++i) SpawnOne();
    // With maxParticles at 0 nothing is born, and an idle emitter stays held.
    if (!particles_.empty()) HoldUpdates(kHoldIdle, false);
}

void ParticleSystem::OnValidate() {
    // Room for every particle before the first burst, which may come mid-race.
    particles_.reserve(size_t(std::max(0, maxParticles)));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    particles_.clear();
    emitting_ = false;
}

void ParticleSystem::Update() {
    // Back from off screen, a one-shot effect catches up on what it missed, so that a burst
    // played out of sight is over when it comes into view; a looping one waits where it was.
    const Time& time = world().time;
    double missed = time.time - lastUpdate_;
    lastUpdate_ = time.time;
    // Played earlier in this same frame, the clock shows 0 missed, yet the effect still moves on
    // by a whole frame.
    if (looping || missed < time.deltaTime) missed = time.deltaTime;
    missed = std::min(missed, kMaxCatchUpSeconds);
    for (; missed > 0.0 && IsPlaying(); missed -= kCatchUpStep)
        Simulate(float(std::min(missed, kCatchUpStep)));
    // An idle emitter sits out the frame until it plays or emits again.
    if (!IsPlaying()) HoldUpdates(kHoldIdle, true);
}

void ParticleSystem::SpawnOne() {
    // At the cap new particles are dropped, not queued, and the old ones are kept.
    if (int(particles_.size()) >= maxParticles) return;
    Particle p;
    // A random direction within the cone around the object's up.
    const float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.f, 180.f)));
    // An even draw of the height, not of the angle, spreads directions evenly over the cone: 180
    // degrees gives -1 to 1, the whole sphere, and 0 degrees gives 1, straight up.
    const float z = Uniform(cosMax, 1.f);
    const float phi = Uniform(0.f, 6.2831853f);
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    const vec3 local{r * std::cos(phi), z, r * std::sin(phi)};
    const vec3 dir = transform().TransformDirection(local);
    p.position = transform().Position() + dir * Uniform(0.f, shapeRadius);
    p.velocity = dir * startSpeed * (1.f + Uniform(-speedVariation, speedVariation));
    // The floor keeps the divisions by lifetime in SizeOf and ColorOf away from zero.
    p.lifetime = std::max(0.01f, startLifetime * (1.f + Uniform(-0.2f, 0.2f)));
    p.sizeScale = 1.f + Uniform(-sizeVariation, sizeVariation);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    // One pass: the living move on and close up, the dead are left behind.
    const vec3 fall = gravity * dt;
    size_t living = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += fall;
        p.position += p.velocity * dt;
        // living never passes i, so no unread particle is overwritten: with the second of three
        // dead, the third moves into slot 1 and the size becomes 2.
        particles_[living++] = p;
    }
    particles_.resize(living);
    if (!emitting_) return;
    time_ += dt;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) {
        // emitting_ is true here, so Emit leaves the clock alone; the newborn first move on the
        // next step.
        Emit(bursts[nextBurst_].count);
        ++nextBurst_;
    }
    rateAccumulator_ += rateOverTime * dt;
    // The fraction is carried over: 48 per second at steps of 1/32 s adds 1.5, giving 1 particle
    // now and 2 on the next step.
    const int n = int(rateAccumulator_);
    rateAccumulator_ -= float(n);
    Emit(n);
    if (time_ >= duration) {
        if (looping) {
            // The overshoot is kept so loops do not drift: 1.02 of a 1 s duration goes on from
            // 0.02. The lower bound avoids a division by zero, and bursts due within the overshoot
            // fire on the next step.
            time_ = std::fmod(time_, std::max(duration, 1e-3f));
            nextBurst_ = 0;
        } else {
            emitting_ = false;
        }
    }
}

float ParticleSystem::OffscreenRadius() const {
    // Must follow the 0.2 spread in SpawnOne. The defaults give a life of 1.2, a flight of 4.68, a
    // fall of 7.06 and a size of 0.325, with shapeRadius about 12.17 in all.
    const float life = startLifetime * 1.2f;  // the longest life SpawnOne gives
    const float speed = startSpeed * (1.f + std::abs(speedVariation));
    const float fall = 0.5f * glm::length(gravity) * life * life;
    const float size = std::max(startSize, endSize) * (1.f + std::abs(sizeVariation));
    return std::max(0.01f, shapeRadius + speed * life + fall + size);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    return glm::mix(startSize, endSize, t) * p.sizeScale;
}

vec4 ParticleSystem::ColorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    return glm::mix(startColor, endColor, t);
}

}  // namespace engine
