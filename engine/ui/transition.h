#pragma once

namespace engine {

// How a selectable shows its state (normal, pressed, disabled...) on its target image.
enum class Transition {
    None,
    ColorTint,   // multiplies the image colour by the state's colour
    SpriteSwap,  // shows the state's sprite
};

}  // namespace engine
