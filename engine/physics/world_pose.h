#pragma once
// World position, rotation and lossy scale of a transform, gathered in one walk up the parents.

#include "engine/core/math.h"

namespace engine {

class Transform;

struct WorldPose {
    vec3 position{0.f};
    quat rotation = kIdentity;
    vec3 scale{1.f};

    vec3 TransformPoint(vec3 local) const { return position + rotation * (scale * local); }
};

WorldPose PoseOf(const Transform& transform);
// The same, given the world pose of the transform's parent.
WorldPose PoseUnder(const WorldPose& parent, const Transform& transform);

}  // namespace engine
