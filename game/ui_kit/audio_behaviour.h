#pragma once
// The sound front of the UI kit: plays a sound set on one audio player, unless the audio switch
// is off.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/vars/shared_value.h"
#include "game/ui_kit/sound_set.h"

namespace game {

class AudioBehaviour : public engine::Component {
  public:
    engine::AssetRef<engine::SharedBool> audioStatus;
    engine::Ref<engine::AudioSource> audioSource;

    // Bound to a SoundSetSignal, or to any signal with the set named in the binding's "arg".
    void PlaySound(SoundSet* sound);

  private:
    IMMUNE_REFLECT(AudioBehaviour);
};

}  // namespace game
