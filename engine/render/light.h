#pragma once
// The sun and the look of the world around the road: one directional light (the first enabled
// one is used; it shines along its object's forward, +z) and the environment (gradient sky, fog
// toward the horizon, ambient light). Colours are sRGB.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"

namespace engine {

class Light : public Component {
  public:
    vec4 color{1.f, 0.98f, 0.94f, 1.f};
    float intensity = 1.f;
    // Shines along this direction in world space.
    vec3 Direction() const;
};

class RenderEnvironment : public Component {
  public:
    vec4 skyTopColor{0.494f, 0.784f, 0.973f, 1.f};      // #7EC8F8
    vec4 skyHorizonColor{0.988f, 0.902f, 0.949f, 1.f};  // #FCE6F2
    // Fog blends toward this colour (the horizon's unless data says otherwise).
    vec4 fogColor{0.988f, 0.902f, 0.949f, 1.f};
    float fogStart = 40.f;  // world units from the camera where fog begins
    float fogEnd = 140.f;   // and where everything is fog colour
    // Light from everywhere: lifts the unlit side so nothing turns black.
    vec4 ambientColor{0.7f, 0.69f, 0.76f, 1.f};
};

}  // namespace engine
