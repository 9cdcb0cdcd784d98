/*
 * Caches one state per rig frame and finds targets by walking up the state cameras above. StateAt
 * decides whether a derived Compute runs at all and whether it may damp from the frame before.
 */
#include "engine/camera_rig/virtual_camera_base.h"

#include "engine/camera_rig/state_driven_camera.h"
#include "engine/data/codec.h"

IMMUNE_REGISTER(engine::VirtualCameraBase) {
    type.Abstract()
        .Field("priority", &engine::VirtualCameraBase::priority)
        .Field("follow", &engine::VirtualCameraBase::follow)
        .Field("lookAt", &engine::VirtualCameraBase::lookAt)
        .Field("fieldOfView", &engine::VirtualCameraBase::fieldOfView);
}

namespace engine {

namespace {
// Shared by all cameras and starting at 1, so a camera never enabled, with stamp 0, ranks below
// the others in a tie.
uint64_t nextEnableStamp = 1;
}

// The manager is asked the same way, so with nested state cameras the nearest one that has a
// target supplies it.
Object* VirtualCameraBase::FollowTarget() const {
    if (Object* own = follow.Get()) return own;
    const StateDrivenCamera* manager = Manager();
    return manager ? manager->FollowTarget() : nullptr;
}

Object* VirtualCameraBase::LookAtTarget() const {
    if (Object* own = lookAt.Get()) return own;
    const StateDrivenCamera* manager = Manager();
    return manager ? manager->LookAtTarget() : nullptr;
}

StateDrivenCamera* VirtualCameraBase::Manager() const {
    Object* parent = object().Parent();
    // The search starts at the parent, so a state camera does not find itself.
    return parent ? parent->GetComponentInParent<StateDrivenCamera>() : nullptr;
}

const CameraState& VirtualCameraBase::StateAt(const RigFrame& frame) {
    if (computed_ && computedFrame_ == frame.frame) return state_;
    // Computed in frame 7 and next asked in frame 9, a camera starts afresh. computed_ matters in
    // frame 0, where frame - 1 equals the initial -1.
    const bool continuous = computed_ && computedFrame_ == frame.frame - 1;
    state_ = Compute(frame, continuous);
    // Marked only after Compute returns: if it throws, the next call in the same frame tries
    // again.
    computed_ = true;
    computedFrame_ = frame.frame;
    return state_;
}

void VirtualCameraBase::OnEnable() {
    enableStamp_ = nextEnableStamp++;
}

}  // namespace engine
