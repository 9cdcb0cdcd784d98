#pragma once
// A blend for particular changes of shot, ahead of the default one: from `from` to `to`, where
// an empty side stands for any camera (a camera that is gone counts as empty). Cuts where a blend
// would sweep across the world (from the finish back to the start of the next level, say).
//   "customBlends": [{"from": "Shots/Win", "to": "Shots/Race", "blend": {"duration": 0}}]

#include "engine/camera_rig/camera_blend_definition.h"
#include "engine/core/lifetime.h"

#include <vector>

namespace engine {

class VirtualCameraBase;

struct CameraBlendRule {
    Ref<VirtualCameraBase> from;
    Ref<VirtualCameraBase> to;
    CameraBlendDefinition blend;
};

// The blend of the first rule that matches, else the fallback.
const CameraBlendDefinition& ChooseBlend(const std::vector<CameraBlendRule>& rules,
                                         const CameraBlendDefinition& fallback,
                                         const VirtualCameraBase* from,
                                         const VirtualCameraBase* to);

}  // namespace engine
