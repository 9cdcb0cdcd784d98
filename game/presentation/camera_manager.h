#pragma once
// Chooses between the race shot and the win shot by priority, and aims the win shot at the
// centre of the finish of the level being played.

#include "engine/camera_rig/virtual_camera_base.h"
#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"

namespace game {

class CameraManager : public engine::Component {
  public:
    engine::Ref<engine::VirtualCameraBase> winCamera;
    engine::Ref<engine::VirtualCameraBase> followCamera;

    // Race shot live, win shot aimed at the new level's finish.
    void OnLevelLoaded();
    // Win shot live, aimed at the finish.
    void OnLevelWin();

  private:
    void AimWinCameraAtTheFinish();
};

}  // namespace game
