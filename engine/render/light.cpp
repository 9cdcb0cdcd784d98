/*
 * Registers the fields of the light and the environment under their data names, and derives the
 * light's direction from its object's transform.
 */
#include "engine/render/light.h"

#include "engine/data/codec.h"

#include "engine/core/transform.h"

IMMUNE_REGISTER(engine::Light) {
    type.Field("color", &engine::Light::color).Field("intensity", &engine::Light::intensity);
}

IMMUNE_REGISTER(engine::RenderEnvironment) {
    type.Field("skyTopColor", &engine::RenderEnvironment::skyTopColor)
        .Field("skyHorizonColor", &engine::RenderEnvironment::skyHorizonColor)
        .Field("fogColor", &engine::RenderEnvironment::fogColor)
        .Field("fogStart", &engine::RenderEnvironment::fogStart)
        .Field("fogEnd", &engine::RenderEnvironment::fogEnd)
        .Field("ambientColor", &engine::RenderEnvironment::ambientColor);
}

namespace engine {

vec3 Light::Direction() const {
    // Read from the transform on each call, so turning the object turns the light; normalizing
    // drops whatever length Forward carries.
    return Normalize(transform().Forward());
}

}  // namespace engine
