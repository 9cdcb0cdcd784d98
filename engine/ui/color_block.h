#pragma once
// The tints of a selectable's states, for the ColorTint transition.

#include "engine/core/math.h"

namespace engine {

struct ColorBlock {
    vec4 normalColor{1.f};
    vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.f};
    vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Seconds a tint change takes.
    float fadeDuration = 0.1f;
};

}  // namespace engine
