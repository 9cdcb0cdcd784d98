#pragma once
// The root of a UI tree. It maps screen pixels to canvas units (pixels of the reference layout)
// by its scale factor, so one layout serves every screen. A canvas below another canvas takes
// its scale from the root one and lays out like any RectTransform.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/data/limited.h"
#include "engine/data/positive.h"
#include "engine/data/type_registry.h"
#include "engine/data/unit_interval.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scale_mode.h"
#include "engine/ui/render_mode.h"

namespace engine {

class Canvas : public Component {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera a ScreenSpaceCamera canvas stands in front of.
    Ref<Camera> worldCamera;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // The screen the layout was made for (a portrait phone by default).
    Limited<vec2, Positive> referenceResolution = vec2(1080.f, 1920.f);
    // With ScaleWithScreenSize: 0 fits the reference width, 1 the height, between blends them.
    Limited<float, UnitInterval> matchWidthOrHeight = 0.f;
    // With ConstantPixelSize: screen pixels per canvas unit.
    Limited<float, Positive> scaleFactor = 1.f;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The screen in pixels, read afresh: the layout follows resizes and rotations.
    vec2 ScreenSize() const;
    // The canvas area in canvas units; its lower-left corner is the screen's.
    vec2 Size() const { return ScreenSize() / ScaleFactor(); }
    vec2 ScreenToCanvas(vec2 screenPixels) const { return screenPixels / ScaleFactor(); }

    bool IsRoot() const { return &Root() == this; }
    // The outermost canvas on this object or above it.
    Canvas& Root() const;
};

}  // namespace engine
