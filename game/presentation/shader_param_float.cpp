/*
 * Steps a value toward its final one and snaps to it on overshoot.
 */
#include "game/presentation/shader_param_float.h"

#include "engine/data/codec.h"

#include <cmath>

namespace game {

void ShaderParamFloat::Start() {
    currentValue = initialValue;
}

void ShaderParamFloat::Update(float value) {
    const float next = currentValue + value;
    // With finalValue 1, a value of 0.95 plus 0.1 gives 1.05, so exactly 1 is stored.
    currentValue = std::abs(next) > std::abs(finalValue) ? finalValue : next;
}

bool ShaderParamFloat::IsCompleted() const {
    // Exact comparison works because an overshoot assigns finalValue itself.
    return currentValue == finalValue;
}

}  // namespace game

IMMUNE_REGISTER(game::ShaderParamFloat) {
    using Info = game::ShaderParamInfo<float>;
    type.Field("param", &Info::param)
        .Field("duration", &Info::duration)
        .Field("initialValue", &Info::initialValue)
        .Field("finalValue", &Info::finalValue);
}
