/*
 * Steps through a hint's frames, with index as the only playback state. Reset puts it at -1, so
 * the next GetSprite lands on frame 0.
 */
#include "game/ui_kit/tutorial_type.h"

#include "engine/data/codec.h"

#include <stdexcept>
#include <string>

IMMUNE_REGISTER(game::TutorialType) {
    type.Field("sprites", &game::TutorialType::sprites)
        .Field("times", &game::TutorialType::times)
        .Field("text", &game::TutorialType::text);
}

namespace game {

void TutorialType::GetSprite(std::string& sprite, float& time, std::string& _text) {
    if (sprites.empty()) throw std::out_of_range("tutorial '" + name + "' has no frames");
    // With 3 sprites the index goes -1, 0, 1, 2 and then back to 0, because 2 + 1 exceeds the last
    // index 2.
    index = index + 1 > int(sprites.size()) - 1 ? 0 : index + 1;
    if (index >= int(times.size()))
        throw std::out_of_range("tutorial '" + name + "' has no time for frame " +
                                std::to_string(index) + " (" + std::to_string(times.size()) +
                                " times for " + std::to_string(sprites.size()) + " frames)");
    // The outputs are written only after both checks pass, so a throw leaves the caller's values
    // untouched.
    sprite = sprites[size_t(index)];
    // A stored time of 15 becomes 0.5 seconds.
    time = times[size_t(index)] / 30.f;
    _text = text;
}

}  // namespace game
