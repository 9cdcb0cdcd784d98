#include "engine/physics/world_pose.h"

#include "engine/core/object.h"

namespace engine {

WorldPose PoseOf(const Transform& transform) {
    WorldPose local{transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
    const Object* parent = transform.object().Parent();
    if (!parent) return local;
    WorldPose up = PoseOf(parent->transform);
    return {up.TransformPoint(local.position), up.rotation * local.rotation,
            up.scale * local.scale};
}

}  // namespace engine
