#pragma once
// A set of variants of one sound, played by AudioBehaviour, and the shared kinds that carry sound
// sets: a signal with a set as its payload and a list of sets.

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/data/limited.h"
#include "engine/data/type_registry.h"
#include "engine/data/unit_interval.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/signal.h"

#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace game {

class SoundSet : public engine::Asset {
  public:
    // A label for designers; the code does not read it.
    std::string tag;
    std::vector<engine::ClipRef> soundsElements;
    // Plays over whatever the player plays; otherwise it replaces the player's clip.
    bool isOnePlayShoot = false;
    engine::Limited<float, engine::UnitInterval> volume = 1.f;

    // A variant drawn at random. With more than one, never the variant drawn last: the same sound
    // twice in a row is what makes a set grate. Fails for a set without variants.
    const engine::ClipRef& GetSound(engine::Random& random);

  private:
    int _lastIndex = -1;
};

class SoundSetSignal : public engine::AssetSignalOf<SoundSet> {};

class SoundSetList : public engine::ListAsset<engine::AssetRef<SoundSet>> {};

}  // namespace game
