/*
 * Looks up the renderer at each call and writes the int to the property named at that moment, so
 * both fields may change between calls.
 */
#include "game/presentation/material_int_property_setter.h"

#include "engine/data/codec.h"

namespace game {

void MaterialIntPropertySetter::SetInt(int value) {
    if (engine::Renderer* r = renderer.Get()) r->material().SetInt(propertyName, value);
}

}  // namespace game

IMMUNE_REGISTER(game::MaterialIntPropertySetter) {
    type.Field("propertyName", &game::MaterialIntPropertySetter::propertyName)
        .Field("renderer", &game::MaterialIntPropertySetter::renderer)
        .Handler("SetInt", &game::MaterialIntPropertySetter::SetInt);
}
