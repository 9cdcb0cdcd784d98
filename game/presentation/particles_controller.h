#pragma once
// Play, stop and clear of a particle emitter, for bindings: the one set, else the one on this
// object, taken before the first frame.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/render/particle_system.h"

namespace game {

class ParticlesController : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> particle;

    void Start() override;

    // From the start, child emitters included.
    void Play();
    // Emitting stops; living particles finish.
    void Stop();
    // Living particles go at once.
    void Clear();
};

}  // namespace game
