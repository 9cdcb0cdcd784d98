#include "engine/physics/sphere_collider.h"

#include "engine/data/codec.h"
#include "engine/data/type_registry.h"
#include "engine/physics/field_warning.h"

#include <algorithm>

namespace engine {

WorldShape SphereCollider::ShapeAt(const WorldPose& pose) const {
    vec3 s = glm::abs(pose.scale);
    return SphereShape{pose.TransformPoint(center), std::abs(radius) * std::max({s.x, s.y, s.z})};
}

void SphereCollider::OnValidate() {
    KeepNonNegative(*this, "radius", radius);
}

}  // namespace engine

IMMUNE_REGISTER(engine::SphereCollider) {
    type.Base<engine::Collider>().Field("radius", &engine::SphereCollider::radius);
}
