#pragma once
// Fits the main camera to the screen: keeps the horizontal field of view that the shots were
// authored with (a vertical field of view at a reference aspect) on any other aspect. Shots of
// the camera rig that keep the camera's own field of view show the fitted one. On screens wider
// than the reference the fit narrows the view vertically; `minVerticalFOV` stops it there, so a
// landscape screen still shows the runner the shots frame and more of the world to the sides.

#include "engine/core/component.h"
#include "engine/data/limited.h"
#include "engine/data/positive.h"
#include "engine/data/type_registry.h"

#include <cstdint>

namespace game {

class CameraAutoFOV : public engine::Component {
  public:
    // Degrees.
    engine::Limited<float, engine::Positive> referenceVerticalFOV = 60.f;
    // Width over height; 9 / 16 is a portrait phone.
    engine::Limited<float, engine::Positive> referenceAspectRatio = 0.5625f;
    // Degrees; 0 fits on every aspect.
    float minVerticalFOV = 0.f;

    void Awake() override;
    // Fits again after the screen changed size (a resize, a rotation).
    void LateUpdate() override;

    // The vertical field of view, in degrees, that shows as much across an `aspect` screen as
    // the reference settings do.
    static float FittedVerticalFOV(float referenceVertical, float referenceAspect, float aspect);
    // What this fit gives the main camera on an `aspect` screen, the floor included.
    float FittedFieldOfView(float aspect) const;

  private:
    void Fit();

    uint64_t fittedScreen_ = 0;
};

}  // namespace game
