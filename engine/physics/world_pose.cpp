/*
 * Composes world poses from the root down by recursing through the parents. Scales multiply per
 * axis, so skew from a rotated child under uneven scale is not represented.
 */
#include "engine/physics/world_pose.h"

#include "engine/core/object.h"

namespace engine {

WorldPose PoseUnder(const WorldPose& parent, const Transform& transform) {
    return {parent.TransformPoint(transform.LocalPosition()),
            parent.rotation * transform.LocalRotation(), parent.scale * transform.LocalScale()};
}

WorldPose PoseOf(const Transform& transform) {
    const Object* parent = transform.object().Parent();
    return PoseUnder(parent ? PoseOf(parent->transform) : WorldPose{}, transform);
}

}  // namespace engine
