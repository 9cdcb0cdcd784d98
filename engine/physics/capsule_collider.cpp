/*
 * Turns radius, height and axis into a world-space capsule, given as the two ends of its core
 * segment and a radius. Setters and validation report changes through Collider::Changed.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/data/codec.h"
#include "engine/data/type_registry.h"
#include "engine/physics/field_warning.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    Changed();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    Changed();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    Changed();
}

WorldShape CapsuleCollider::ShapeAt(const WorldPose& pose) const {
    int along = int(direction_);
    vec3 s = glm::abs(pose.scale);
    // The two other axes are found by wrapping around: for Y (1) they are 2 and 0. With radius 0.5
    // and scale (1, 2, 3), r is 1.5.
    float r = std::abs(radius_) * std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
    // Half the height less one cap: height 2 at scale 2 gives 2 - 1.5 = 0.5. Clamped at 0, where
    // both ends meet and a sphere remains.
    float halfCore = std::max(0.f, std::abs(height_) * s[along] * 0.5f - r);
    vec3 axis{0.f};
    axis[along] = 1.f;
    vec3 c = pose.TransformPoint(Center());
    vec3 offset = pose.rotation * axis * halfCore;
    return CapsuleShape{c - offset, c + offset, r};
}

void CapsuleCollider::OnValidate() {
    KeepNonNegative(*this, "radius", radius_);
    KeepNonNegative(*this, "height", height_);
    Collider::OnValidate();
}

}  // namespace engine

IMMUNE_ENUM(engine::CapsuleDirection, "X", "Y", "Z");

IMMUNE_REGISTER(engine::CapsuleCollider) {
    type.Base<engine::Collider>()
        .Field("radius", &engine::CapsuleCollider::radius_)
        .Field("height", &engine::CapsuleCollider::height_)
        .Field("direction", &engine::CapsuleCollider::direction_);
}
