#pragma once
// Runs the camera rig once per frame, after the LateUpdate hooks and before rendering
// (FramePhase::CameraRig): every enabled CameraBrain poses its camera from the virtual cameras.
// Add it to a world before the objects with cameras are created: it learns of them as they are
// added.
//   world.AddSystem<engine::CameraRigSystem>();

#include "engine/core/system.h"

#include <vector>

namespace engine {

class CameraBrain;
class VirtualCameraBase;

class CameraRigSystem : public System {
  public:
    void Run(FramePhase phase, World& world) override;
    void OnComponentAdded(Component& component) override;
    void OnComponentRemoved(Component& component) override;

    const std::vector<VirtualCameraBase*>& Cameras() const { return cameras_; }

  private:
    std::vector<VirtualCameraBase*> cameras_;
    std::vector<CameraBrain*> brains_;
};

}  // namespace engine
