/*
 * Builds the world-space box from local size and pose, and announces size changes through
 * Collider::Changed.
 */
#include "engine/physics/box_collider.h"

#include "engine/data/codec.h"
#include "engine/data/type_registry.h"
#include "engine/physics/field_warning.h"

namespace engine {

void BoxCollider::SetSize(vec3 size) {
    size_ = size;
    Changed();
}

WorldShape BoxCollider::ShapeAt(const WorldPose& pose) const {
    // BoxShape takes half extents; abs keeps them non-negative under a mirroring scale: size 2 at
    // scale -3 gives 3.
    return BoxShape{pose.TransformPoint(Center()), pose.rotation,
                    glm::abs(size_ * pose.scale) * 0.5f};
}

void BoxCollider::OnValidate() {
    KeepNonNegative(*this, "size", size_);
    Collider::OnValidate();
}

}  // namespace engine

IMMUNE_REGISTER(engine::BoxCollider) {
    type.Base<engine::Collider>().Field("size", &engine::BoxCollider::size_);
}
