#pragma once
// A text label on the UI. Drawing is the renderer's; this is the state it draws.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/limited.h"
#include "engine/data/positive.h"
#include "engine/data/type_registry.h"
#include "engine/ui/text_anchor.h"

#include <string>

namespace engine {

class Text : public Component {
  public:
    std::string text;
    // Canvas units per line.
    Limited<int, Positive> fontSize = 36;
    vec4 color{0.f, 0.f, 0.f, 1.f};
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
