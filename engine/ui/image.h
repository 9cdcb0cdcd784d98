#pragma once
// A picture on the UI: a sprite (by name) tinted by a colour, optionally shown only in part.
// Drawing is the renderer's; this is the state it draws.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/ui/fill_method.h"
#include "engine/ui/limited.h"
#include "engine/ui/unit_interval.h"

#include <string>

namespace engine {

class Image : public Component {
  public:
    // Empty: a plain rectangle of the colour.
    std::string sprite;
    vec4 color{1.f};
    FillMethod fillMethod = FillMethod::Horizontal;
    // The part shown, 0 (nothing) to 1 (all); set from code it is clamped.
    Limited<float, UnitInterval> fillAmount = 1.f;
};

}  // namespace engine
