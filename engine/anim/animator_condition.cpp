/*
 * Tests a parameter value, passed as a double whatever its kind, against a transition condition.
 * If and IfNot ignore the threshold.
 */
#include "engine/anim/animator_condition.h"

#include "engine/data/codec.h"

// The names must follow the order of the enumerators, because the mode's number indexes them.
IMMUNE_ENUM(engine::AnimatorConditionMode, "If", "IfNot", "Greater", "Less", "Equals", "NotEqual");

namespace engine {

const char* AnimatorConditionModeName(AnimatorConditionMode mode) {
    return EnumNames<AnimatorConditionMode>::names[size_t(mode)];
}

bool AnimatorCondition::Holds(double value) const {
    switch (mode) {
        case AnimatorConditionMode::If:
            return value != 0.0;
        case AnimatorConditionMode::IfNot:
            return value == 0.0;
        case AnimatorConditionMode::Greater:
            return value > threshold;
        case AnimatorConditionMode::Less:
            return value < threshold;
        case AnimatorConditionMode::Equals:
            // The comparison is exact. Linking accepts Equals and NotEqual only on Int parameters
            // with whole thresholds, so rounding does not matter.
            return value == threshold;
        case AnimatorConditionMode::NotEqual:
            return value != threshold;
    }
    // Reached only by a value outside the enumerators.
    return false;
}

}  // namespace engine

IMMUNE_REGISTER(engine::AnimatorCondition) {
    type.Field("parameter", &engine::AnimatorCondition::parameter)
        .Field("mode", &engine::AnimatorCondition::mode)
        .Field("threshold", &engine::AnimatorCondition::threshold);
}
