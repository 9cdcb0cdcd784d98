/*
 * Registers the shadow's fields by name and finds its ground point from the object's position,
 * without applying the object's rotation or scale to the height.
 */
#include "engine/render/blob_shadow.h"

#include "engine/data/codec.h"

#include "engine/core/transform.h"

IMMUNE_REGISTER(engine::BlobShadow) {
    type.Field("radius", &engine::BlobShadow::radius)
        .Field("opacity", &engine::BlobShadow::opacity)
        .Field("height", &engine::BlobShadow::height);
}

namespace engine {

vec3 BlobShadow::GroundPoint() const {
    return transform().Position() + vec3(0.f, height, 0.f);
}

}  // namespace engine
