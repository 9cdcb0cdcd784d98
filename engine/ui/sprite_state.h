#pragma once
// The sprites of a selectable's states, for the SpriteSwap transition; the normal state shows
// the target image's own sprite. Empty: that state keeps the image's sprite.

#include <string>

namespace engine {

struct SpriteState {
    std::string highlightedSprite;
    std::string pressedSprite;
    std::string selectedSprite;
    std::string disabledSprite;
};

}  // namespace engine
