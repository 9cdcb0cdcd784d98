/*
 * Forwards three bindings to one emitter handle, which Start fills in if it was left unset. Play,
 * Stop and Clear do not check the handle, so an emitter must be set or found before they are
 * called.
 */
#include "game/presentation/particles_controller.h"

#include "engine/core/object.h"
#include "engine/data/codec.h"

namespace game {

void ParticlesController::Start() {
    if (!particle) particle = object().GetComponent<engine::ParticleSystem>();
}

void ParticlesController::Play() {
    particle->Play();
}

void ParticlesController::Stop() {
    particle->Stop();
}

void ParticlesController::Clear() {
    particle->Clear();
}

}  // namespace game

IMMUNE_REGISTER(game::ParticlesController) {
    type.Field("particle", &game::ParticlesController::particle)
        .Handler("Play", &game::ParticlesController::Play)
        .Handler("Stop", &game::ParticlesController::Stop)
        .Handler("Clear", &game::ParticlesController::Clear);
}
