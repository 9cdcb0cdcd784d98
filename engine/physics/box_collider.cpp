#include "engine/physics/box_collider.h"

#include "engine/data/codec.h"
#include "engine/data/type_registry.h"
#include "engine/physics/field_warning.h"

namespace engine {

WorldShape BoxCollider::ShapeAt(const WorldPose& pose) const {
    return BoxShape{pose.TransformPoint(center), pose.rotation, glm::abs(size * pose.scale) * 0.5f};
}

void BoxCollider::OnValidate() {
    KeepNonNegative(*this, "size", size);
}

}  // namespace engine

IMMUNE_REGISTER(engine::BoxCollider) {
    type.Base<engine::Collider>().Field("size", &engine::BoxCollider::size);
}
