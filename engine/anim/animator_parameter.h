#pragma once
// A named input of an animator controller, with its starting value:
//   {"name": "Offset", "type": "Float", "default": 0.5}, {"name": "walk0", "type": "Trigger"}
// "default" is a number for Float, a whole number for Int and true or false for Bool and Trigger.

#include "engine/data/type_registry.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

const char* AnimatorParameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    // Every kind is held as a double, exact for any int or float; bools and triggers as 0 or 1.
    double defaultValue = 0.0;
};

template <>
struct Codec<AnimatorParameter> {
    static std::string TypeName();
    static void Read(const nlohmann::json& j, AnimatorParameter& out, LoadContext& ctx);
    static nlohmann::json Write(const AnimatorParameter& parameter);
};

}  // namespace engine
