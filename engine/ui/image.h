#pragma once
// A picture on the UI: a sprite (by name) tinted by a colour, optionally shown only in part.
// Drawing is the renderer's; this is the state it draws.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/limited.h"
#include "engine/data/type_registry.h"
#include "engine/data/unit_interval.h"
#include "engine/render/material.h"
#include "engine/ui/fill_method.h"

#include <string>

namespace engine {

class Image : public Component {
  public:
    // Empty: a plain rectangle of the colour.
    std::string sprite;
    vec4 color{1.f};
    // A plain rectangle's corners, rounded by this many canvas units (a panel's 24); 0 is square.
    float cornerRadius = 0.f;
    FillMethod fillMethod = FillMethod::Horizontal;
    // The part shown, 0 (nothing) to 1 (all); set from code it is clamped.
    Limited<float, UnitInterval> fillAmount = 1.f;
    // Optional: draws the image through this material's shader (a fade cover reads its
    // "_Progress"); shared, so changing it changes every image that names it.
    AssetRef<Material> material;
};

}  // namespace engine
