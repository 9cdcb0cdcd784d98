/*
 * Draws a sound at random while leaving out the one drawn last. The set itself remembers that
 * index, so everyone who plays the same set shares it.
 */
#include "game/ui_kit/sound_set.h"

#include "engine/audio/clip_codec.h"
#include "engine/core/random.h"

#include <stdexcept>

IMMUNE_REGISTER(game::SoundSet) {
    type.Field("tag", &game::SoundSet::tag)
        .Field("soundsElements", &game::SoundSet::soundsElements)
        .Field("isOnePlayShoot", &game::SoundSet::isOnePlayShoot)
        .Field("volume", &game::SoundSet::volume);
}

IMMUNE_REGISTER(game::SoundSetSignal) {}

IMMUNE_REGISTER(game::SoundSetList) {
    type.Field("items", &game::SoundSetList::items);
}

namespace game {

const engine::ClipRef& SoundSet::GetSound(engine::Random& random) {
    const int count = int(soundsElements.size());
    if (count == 0) throw std::out_of_range("sound set '" + name + "' has no sounds");
    int index;
    // A remembered index past the end of a list that has since shrunk leads to a full draw.
    if (count > 1 && _lastIndex >= 0 && _lastIndex < count) {
        // A draw among the others, shifted past the last one.
        index = random.Range(0, count - 1);
        // With 4 sounds and last index 1, the draws 0, 1 and 2 become 0, 2 and 3.
        if (index >= _lastIndex) ++index;
    } else {
        index = random.Range(0, count);
    }
    _lastIndex = index;
    return soundsElements[size_t(index)];
}

}  // namespace game
