/*
 * Reads and writes one parameter as JSON. The type is read before the default, because it decides
 * how the default is parsed before it becomes the double that holds every kind. Problems are
 * reported to the load context and reading goes on where it can; a missing type or default leaves
 * what out already held.
 */
#include "engine/anim/animator_parameter.h"

#include "engine/data/codec.h"

// The names stand in the order of the enum, whose value is used as index into them.
IMMUNE_ENUM(engine::AnimatorParameterType, "Float", "Int", "Bool", "Trigger");

namespace engine {

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
    return EnumNames<AnimatorParameterType>::names[size_t(type)];
}

std::string Codec<AnimatorParameter>::TypeName() {
    return "parameter (name, type " + Codec<AnimatorParameterType>::TypeName() + ", default)";
}

void Codec<AnimatorParameter>::Read(const json& j, AnimatorParameter& out, LoadContext& ctx) {
    // Without a name nothing is read and out stays untouched.
    if (!j.is_object() || !j.contains("name")) {
        ctx.Error("expected a parameter {\"name\": ..., \"type\": ..., \"default\": ...}, found " +
                  JsonKindName(j));
        return;
    }
    // Unknown keys are reported but do not stop the rest from being read.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "name" && it.key() != "type" && it.key() != "default") {
            LoadContext::At at(ctx, it.key());
            ctx.Error("unknown key '" + it.key() + "'");
        }
    {
        LoadContext::At at(ctx, "name");
        Codec<std::string>::Read(j["name"], out.name, ctx);
        if (out.name.empty()) ctx.Error("a parameter needs a name");
    }
    if (j.contains("type")) {
        LoadContext::At at(ctx, "type");
        Codec<AnimatorParameterType>::Read(j["type"], out.type, ctx);
    }
    if (!j.contains("default")) return;
    LoadContext::At at(ctx, "default");
    const json& value = j["default"];
    // Without a "type" key, a fresh parameter is still Float here, so its default is read as a
    // number.
    switch (out.type) {
        case AnimatorParameterType::Float: {
            float f = 0.f;
            Codec<float>::Read(value, f, ctx);
            out.defaultValue = f;
            break;
        }
        case AnimatorParameterType::Int: {
            int i = 0;
            Codec<int>::Read(value, i, ctx);
            out.defaultValue = i;
            break;
        }
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: {
            bool b = false;
            Codec<bool>::Read(value, b, ctx);
            out.defaultValue = b ? 1.0 : 0.0;
            break;
        }
    }
}

// Turns the double back into the JSON kind that Read expects for the type: a stored 1.0 is written
// as true for a Trigger and as 1 for an Int.
json Codec<AnimatorParameter>::Write(const AnimatorParameter& parameter) {
    json value;
    switch (parameter.type) {
        case AnimatorParameterType::Float:
            value = float(parameter.defaultValue);
            break;
        case AnimatorParameterType::Int:
            value = int(parameter.defaultValue);
            break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            value = parameter.defaultValue != 0.0;
            break;
    }
    return {{"name", parameter.name},
            {"type", Codec<AnimatorParameterType>::Write(parameter.type)},
            {"default", value}};
}

}  // namespace engine
