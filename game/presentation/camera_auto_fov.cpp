/*
 * Turns a vertical field of view at the reference aspect into a horizontal one, then back into a
 * vertical one at the screen's aspect, and writes it to the main camera. It runs at creation and
 * again when the screen's version differs from the one last fitted.
 */
#include "game/presentation/camera_auto_fov.h"

#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/display/screen.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

namespace game {

float CameraAutoFOV::FittedVerticalFOV(float referenceVertical, float referenceAspect,
                                       float aspect) {
    // Aspect scales the tangent of the half-angle, not the angle: 60 degrees at 0.5625 gives 0.577
    // * 0.5625 = 0.325, so a square screen gets about 36 degrees.
    const float horizontal =
        2.f * std::atan(std::tan(glm::radians(referenceVertical) / 2.f) * referenceAspect);
    return glm::degrees(2.f * std::atan(std::tan(horizontal / 2.f) / aspect));
}

float CameraAutoFOV::FittedFieldOfView(float aspect) const {
    return std::max(FittedVerticalFOV(referenceVerticalFOV, referenceAspectRatio, aspect),
                    minVerticalFOV);
}

void CameraAutoFOV::Awake() {
    Fit();
}

void CameraAutoFOV::LateUpdate() {
    if (world().screen().Version() != fittedScreen_) Fit();
}

void CameraAutoFOV::Fit() {
    engine::Camera* main = engine::Camera::Main(world());
    if (!main) throw engine::MissingReferenceError("no main camera");
    // Recorded only once a camera is found, so a failed fit does not count as done.
    fittedScreen_ = world().screen().Version();
    main->fieldOfView = FittedFieldOfView(main->Aspect());
}

}  // namespace game

IMMUNE_REGISTER(game::CameraAutoFOV) {
    type.Field("referenceVerticalFOV", &game::CameraAutoFOV::referenceVerticalFOV)
        .Field("referenceAspectRatio", &game::CameraAutoFOV::referenceAspectRatio)
        .Field("minVerticalFOV", &game::CameraAutoFOV::minVerticalFOV);
}
