/*
 * Turns the stored radius and the collider's centre into a world-space sphere under a given pose.
 * SetRadius stores the value as given, and ShapeAt copes with its sign.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/data/codec.h"
#include "engine/data/type_registry.h"
#include "engine/physics/field_warning.h"

#include <algorithm>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    Changed();
}

WorldShape SphereCollider::ShapeAt(const WorldPose& pose) const {
    // Absolute values let mirrored objects keep a positive size: radius 0.5 under scale (1,-3,2)
    // becomes 1.5.
    vec3 s = glm::abs(pose.scale);
    return SphereShape{pose.TransformPoint(Center()),
                       std::abs(radius_) * std::max({s.x, s.y, s.z})};
}

void SphereCollider::OnValidate() {
    KeepNonNegative(*this, "radius", radius_);
    Collider::OnValidate();
}

}  // namespace engine

IMMUNE_REGISTER(engine::SphereCollider) {
    type.Base<engine::Collider>().Field("radius", &engine::SphereCollider::radius_);
}
