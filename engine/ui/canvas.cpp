#include "engine/ui/canvas.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/display/screen.h"
#include "engine/ui/ui_types.h"

#include <algorithm>
#include <cmath>

IMMUNE_REGISTER(engine::Canvas) {
    type.Field("renderMode", &engine::Canvas::renderMode)
        .Field("worldCamera", &engine::Canvas::worldCamera)
        .Field("scaleMode", &engine::Canvas::scaleMode)
        .Field("referenceResolution", &engine::Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &engine::Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &engine::Canvas::scaleFactor);
}

namespace engine {

Canvas& Canvas::Root() const {
    Canvas* root = object().GetComponent<Canvas>();
    for (Object* p = object().Parent(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return *root;
}

vec2 Canvas::ScreenSize() const {
    return world().screen().Size();
}

float Canvas::ScaleFactor() const {
    if (!IsRoot()) return Root().ScaleFactor();
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
    const vec2 screen = ScreenSize(), reference = referenceResolution.Get();
    if (scaleMode == CanvasScaleMode::ScaleWithShorterSide)
        return std::min(screen.x, screen.y) / std::min(reference.x, reference.y);
    // Blending in log space keeps the scale between the width and height ratios geometrically:
    // a screen twice as wide and half as tall as the reference scales by 1 at a match of 0.5.
    const vec2 ratio = screen / reference;
    return std::exp2(glm::mix(std::log2(ratio.x), std::log2(ratio.y), float(matchWidthOrHeight)));
}

}  // namespace engine
