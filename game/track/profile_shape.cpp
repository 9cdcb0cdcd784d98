/*
 * Registers the profile's fields by name and lifts its flat outline points into 3D.
 */
#include "game/track/profile_shape.h"

#include "engine/data/codec.h"
#include "engine/data/type_registry.h"

IMMUNE_REGISTER(game::ProfileShape) {
    type.Field("Material", &game::ProfileShape::Material)
        .Field("Points", &game::ProfileShape::Points)
        .Field("UV", &game::ProfileShape::UV);
}

namespace game {

engine::vec3 ProfileShape::operator[](int i) const {
    // A negative i becomes a huge size_t, so at() throws.
    engine::vec2 p = Points.at(static_cast<std::size_t>(i));
    return {p.x, p.y, 0.f};
}

}  // namespace game
