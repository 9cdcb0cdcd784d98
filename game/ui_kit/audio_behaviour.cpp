/*
 * Plays one randomly chosen variant of a sound set when a signal calls the handler, provided the
 * shared audio switch is on. The set decides whether the variant goes out as a one-shot or becomes
 * the player's own clip.
 */
#include "game/ui_kit/audio_behaviour.h"

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

IMMUNE_REGISTER(game::AudioBehaviour) {
    type.Field("audioStatus", &game::AudioBehaviour::audioStatus)
        .Field("audioSource", &game::AudioBehaviour::audioSource)
        .Handler("PlaySound", &game::AudioBehaviour::PlaySound);
}

namespace game {

// The switch is tested before the set, so a missing set throws only while audio is on.
void AudioBehaviour::PlaySound(SoundSet* sound) {
    if (!audioStatus->Value()) return;
    if (!sound) throw engine::MissingReferenceError("no sound set to play");
    const engine::ClipRef& variant = sound->GetSound(world().random());
    engine::AudioSource& player = *audioSource;
    if (sound->isOnePlayShoot) {
        player.PlayOneShot(variant, sound->volume);
        return;
    }
    // Unlike the one-shot path, this one overwrites the clip and volume of the shared player, and
    // they stay set after the call.
    player.clip = variant;
    player.volume = sound->volume;
    player.Play();
}

}  // namespace game
