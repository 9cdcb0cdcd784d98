/*
 * Loads the graph's defaults and clears used triggers; the version only ever goes up, even on
 * Reset, so results remembered for older values are not reused.
 */
#include "engine/anim/animator_parameters.h"

namespace engine {

void AnimatorParameters::Reset(const AnimatorGraph& graph) {
    types_.clear();
    values_.clear();
    for (const AnimatorParameter& p : graph.parameters) {
        types_.push_back(p.type);
        values_.push_back(p.defaultValue);
    }
    ++version_;
}

void AnimatorParameters::Consume(int index) {
    if (types_[size_t(index)] == AnimatorParameterType::Trigger) values_[size_t(index)] = 0.0;
    ++version_;
}

}  // namespace engine
