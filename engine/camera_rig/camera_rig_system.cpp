/*
 * Keeps lists of the world's virtual cameras and brains as components come and go, and in the
 * camera rig phase hands all the cameras to each enabled brain. The pointers are not owned, so
 * removal must take them out.
 */
#include "engine/camera_rig/camera_rig_system.h"

#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/virtual_camera_base.h"
#include "engine/core/errors.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

void CameraRigSystem::Run(FramePhase phase, World& world) {
    if (phase != FramePhase::CameraRig) return;
    const RigFrame frame{world.time.frameCount, world.time.deltaTime};
    for (CameraBrain* brain : brains_)
        if (brain->IsActiveAndEnabled())
            Guarded(brain, "camera rig", [&] { brain->UpdateCamera(cameras_, frame); });
}

void CameraRigSystem::OnComponentAdded(Component& component) {
    if (auto* camera = dynamic_cast<VirtualCameraBase*>(&component)) cameras_.push_back(camera);
    if (auto* brain = dynamic_cast<CameraBrain*>(&component)) brains_.push_back(brain);
}

void CameraRigSystem::OnComponentRemoved(Component& component) {
    // For a component of another type the cast gives null, which is never in the lists, so nothing
    // is erased.
    std::erase(cameras_, dynamic_cast<VirtualCameraBase*>(&component));
    std::erase(brains_, dynamic_cast<CameraBrain*>(&component));
}

}  // namespace engine
