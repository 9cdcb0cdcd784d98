#pragma once
// A particle emitter: particles are born at the object (inside a sphere of shapeRadius), fly off
// within a cone around the object's up (spreadAngle degrees, 180 = every direction), fall with
// gravity, and fade from startColor to endColor and from startSize to endSize over their life.
// Emission: rateOverTime per second while playing, plus bursts at given times after Play. A
// non-looping emitter stops emitting after duration; it stays playing until its last particle
// has died. Simulated on game time in its Update; drawn as camera-facing quads in world space.

#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/render/renderer.h"

#include <vector>

namespace engine {

struct ParticleBurst {
    float time = 0.f;  // seconds after Play
    int count = 10;
};

struct Particle {
    vec3 position{0.f};
    vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float sizeScale = 1.f;  // per particle, from sizeVariation
};

class ParticleSystem : public Renderer {
  public:
    float duration = 1.f;
    bool looping = false;
    // Plays whenever the object becomes active (effect objects are switched on to show).
    bool playOnAwake = false;
    float startLifetime = 1.f;
    float startSpeed = 3.f;
    float speedVariation = 0.3f;  // fraction of startSpeed, at random either way
    float startSize = 0.25f;
    float endSize = 0.f;
    float sizeVariation = 0.3f;
    vec4 startColor{1.f};  // sRGB
    vec4 endColor{1.f, 1.f, 1.f, 0.f};
    vec3 gravity{0.f, -9.81f, 0.f};
    float rateOverTime = 0.f;
    std::vector<ParticleBurst> bursts;  // in time order
    float shapeRadius = 0.1f;
    float spreadAngle = 180.f;
    int maxParticles = 200;
    // Additive glows add light; off, particles blend over the scene.
    bool additive = false;

    // Starts emitting from the beginning of duration; withChildren also plays every emitter
    // below this object.
    void Play(bool withChildren = true);
    // Stops emitting; living particles finish their life.
    void Stop(bool withChildren = true);
    // Removes every living particle (emission goes on if playing).
    void Clear(bool withChildren = true);
    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    // Emits count particles at once, playing or not.
    void Emit(int count);

    const std::vector<Particle>& Particles() const { return particles_; }
    int ParticleCount() const { return int(particles_.size()); }
    // Size and colour of a particle now, from its age.
    float SizeOf(const Particle& p) const;
    vec4 ColorOf(const Particle& p) const;

    void OnValidate() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    // Out of sight it sits out the frame and catches up when seen again (a looping one waits);
    // its particles' flight fits in this radius.
    float OffscreenRadius() const override;

    // Advances the simulation by dt seconds (Update calls it with the frame's game time).
    void Simulate(float dt);

  private:
    void SpawnOne();
    // A system that starts playing has missed nothing so far.
    void StartClock();
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float time_ = 0.f;
    float rateAccumulator_ = 0.f;
    // Game time simulated up to while playing: its Update catches up from there.
    double lastUpdate_ = 0.0;
    size_t nextBurst_ = 0;
};

}  // namespace engine
