#pragma once
// Plays a particle emitter unless it already plays: the one set, else the one on this object,
// taken when the fields are loaded or edited.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/render/particle_system.h"

namespace game {

class ParticleSystemHelper : public engine::Component {
  public:
    void OnValidate() override;

    // Ignored without an emitter.
    void PlayIfNotPlaying();

  private:
    engine::Ref<engine::ParticleSystem> particleSystemTarget;

    IMMUNE_REFLECT(ParticleSystemHelper);
};

}  // namespace game
