/*
 * Picks the live virtual camera, lets the mixer blend towards it, and writes the resulting pose
 * and field of view to the Camera on the same object.
 */
#include "engine/camera_rig/camera_brain.h"

#include "engine/camera_rig/virtual_camera_base.h"
#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/codec.h"
#include "engine/render/camera.h"

IMMUNE_REGISTER(engine::CameraBrain) {
    type.Field("defaultBlend", &engine::CameraBrain::defaultBlend)
        .Field("customBlends", &engine::CameraBrain::customBlends);
}

namespace engine {

VirtualCameraBase* CameraBrain::ChooseLive(const std::vector<VirtualCameraBase*>& cameras) {
    VirtualCameraBase* best = nullptr;
    for (VirtualCameraBase* c : cameras) {
        // Cameras with a manager are left out, as their manager shows them through its own state.
        if (!c->IsActiveAndEnabled() || c->Manager()) continue;
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->EnableStamp() > best->EnableStamp()))
            best = c;
    }
    return best;
}

void CameraBrain::UpdateCamera(const std::vector<VirtualCameraBase*>& cameras,
                               const RigFrame& frame) {
    auto* camera = object().GetComponent<Camera>();
    if (!camera) throw MissingReferenceError("a CameraBrain needs a Camera on its object");
    // A value other than the one written last frame came from elsewhere and becomes the camera's
    // own. If the own is 60 and a shot writes 40, reading 40 next frame keeps 60, while reading 70
    // makes 70 the own.
    if (float(camera->fieldOfView) != writtenFieldOfView_) ownFieldOfView_ = camera->fieldOfView;

    const std::optional<CameraState> state =
        mixer_.Update(ChooseLive(cameras), defaultBlend, customBlends, frame);
    if (!state) return;
    transform().SetPosition(state->FinalPosition());
    transform().SetRotation(state->FinalOrientation());
    const float fieldOfView = state->FieldOfView(ownFieldOfView_);
    // An overshooting ease can leave the valid range; the camera then keeps its previous value.
    if (fieldOfView > 0.f && fieldOfView < 180.f) camera->fieldOfView = fieldOfView;
    writtenFieldOfView_ = camera->fieldOfView;
}

}  // namespace engine
