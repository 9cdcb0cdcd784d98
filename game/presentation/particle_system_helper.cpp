/*
 * Fills in a missing emitter handle during validation, then offers a play request that does
 * nothing while the emitter is already playing.
 */
#include "game/presentation/particle_system_helper.h"

#include "engine/core/object.h"
#include "engine/data/codec.h"

namespace game {

void ParticleSystemHelper::OnValidate() {
    // An emitter already set is kept; the lookup may find none, which PlayIfNotPlaying tolerates.
    if (!particleSystemTarget)
        particleSystemTarget = object().GetComponent<engine::ParticleSystem>();
}

void ParticleSystemHelper::PlayIfNotPlaying() {
    engine::ParticleSystem* emitter = particleSystemTarget.Get();
    if (emitter && !emitter->IsPlaying()) emitter->Play();
}

}  // namespace game

IMMUNE_REGISTER(game::ParticleSystemHelper) {
    type.Field("particleSystemTarget", &game::ParticleSystemHelper::particleSystemTarget)
        .Handler("PlayIfNotPlaying", &game::ParticleSystemHelper::PlayIfNotPlaying);
}
