/*
 * Turns the animator's current state name into one of the child cameras and hands it to the mixer,
 * which does the blending. The state is read afresh on each Compute, while chosen_ carries the
 * last choice through states that name no camera.
 */
#include "engine/camera_rig/state_driven_camera.h"

#include "engine/core/errors.h"
#include "engine/data/codec.h"
#include "engine/tween/tween_types.h"

IMMUNE_REGISTER(engine::StateShot) {
    type.Field("state", &engine::StateShot::state).Field("camera", &engine::StateShot::camera);
}

IMMUNE_REGISTER(engine::StateDrivenCamera) {
    type.Base<engine::VirtualCameraBase>()
        .Field("animatedTarget", &engine::StateDrivenCamera::animatedTarget)
        .Field("layerIndex", &engine::StateDrivenCamera::layerIndex)
        .Field("instructions", &engine::StateDrivenCamera::instructions)
        .Field("defaultBlend", &engine::StateDrivenCamera::defaultBlend)
        .Field("customBlends", &engine::StateDrivenCamera::customBlends);
}

namespace engine {

// The explicit target wins over an Animator on this object; having neither throws, which ends the
// Compute in progress.
Animator& StateDrivenCamera::Graph() const {
    if (Animator* own = animatedTarget.Get()) return *own;
    if (auto* here = object().GetComponent<Animator>()) return *here;
    throw MissingReferenceError(
        "a StateDrivenCamera needs an Animator (animatedTarget or on its object)");
}

VirtualCameraBase* StateDrivenCamera::Choose() {
    const std::string_view state = Graph().CurrentStateName(layerIndex);
    // The first matching entry with a camera wins. An entry without one is passed over, so a later
    // entry for the same state can still supply it.
    for (const StateShot& shot : instructions)
        if (shot.state == state && shot.camera) {
            chosen_ = shot.camera;
            break;
        }
    if (!chosen_)
        for (const StateShot& shot : instructions)
            if (shot.camera) {
                // Stored like a normal choice, so it holds until a state names another camera.
                chosen_ = shot.camera;
                break;
            }
    VirtualCameraBase* camera = chosen_.Get();
    // Null clears the mixer, so a chosen camera that is switched off and on again comes back with
    // a cut. chosen_ itself is kept.
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

CameraState StateDrivenCamera::Compute(const RigFrame& frame, bool) {
    // Nothing to show: stand where this object stands.
    CameraState own;
    own.rawPosition = transform().Position();
    own.rawOrientation = transform().Rotation();
    own.SetFieldOfView(fieldOfView);
    return mixer_.Update(Choose(), defaultBlend, customBlends, frame).value_or(own);
}

}  // namespace engine
