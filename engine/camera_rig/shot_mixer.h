#pragma once
// Shows one virtual camera at a time and blends when it changes: the view moves from what it
// showed (itself perhaps a blend still running) to the new camera along the blend's ease. Both
// ends keep moving during a blend; a camera that goes away holds its last state.

#include "engine/camera_rig/camera_blend_definition.h"
#include "engine/camera_rig/camera_blend_rule.h"
#include "engine/camera_rig/camera_state.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class VirtualCameraBase;

class ShotMixer {
  public:
    ShotMixer();
    ~ShotMixer();

    // Follows `live` (null: nothing to show); a change starts a blend from the current view, the
    // one of the first matching rule or else `defaultBlend`. The view to show this frame, or none
    // when nothing is live.
    std::optional<CameraState> Update(VirtualCameraBase* live,
                                      const CameraBlendDefinition& defaultBlend,
                                      const std::vector<CameraBlendRule>& rules,
                                      const RigFrame& frame);

    VirtualCameraBase* Live() const;
    bool IsBlending() const;

  private:
    struct Shot;
    using Spares = std::vector<std::unique_ptr<Shot>>;
    // Gives back a shot and the shots it blends out of.
    static void Recycle(std::unique_ptr<Shot> shot, Spares& spares);

    std::unique_ptr<Shot> shot_;
    Spares spares_;  // shots made up front and kept for the next change
};

}  // namespace engine
