/*
 * Resolves the names in a graph to indices and reports what does not fit. Link checks parameters
 * first, then walks each layer through its states, transitions and conditions, passing down a path
 * that grows with each level and tells the report where the problem is. A problem does not stop
 * the walk, so one pass can report several. Names that cannot be resolved leave an index of -1.
 */
#include "engine/anim/animator_graph_linker.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

namespace engine {

namespace {

std::string At(const std::string& base, const std::string& key) {
    return base + "/" + key;
}

// Builds the path of a list element: an empty base, "layers" and 0 give "/layers/0".
std::string At(const std::string& base, const char* key, size_t index) {
    return fmt::format("{}/{}/{}", base, key, index);
}

// Trigger allows only If because it has no false test to wait for; the numeric kinds need a
// threshold, which If and IfNot do not use.
bool ModeSuits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Trigger:
            return mode == M::If;
        case AnimatorParameterType::Bool:
            return mode == M::If || mode == M::IfNot;
        case AnimatorParameterType::Float:
            return mode == M::Greater || mode == M::Less;
        case AnimatorParameterType::Int:
            return mode == M::Greater || mode == M::Less || mode == M::Equals ||
                   mode == M::NotEqual;
    }
    return false;
}

}  // namespace

void AnimatorGraphLinker::Link(AnimatorGraph& graph, const Report& report) {
    AnimatorGraphLinker linker(graph, report);
    linker.LinkParameters();
    for (size_t i = 0; i < graph.layers.size(); ++i)
        linker.LinkLayer(graph.layers[i], At("", "layers", i));
    // Set even when problems were reported, so animators sharing the graph do not link it and
    // report them again.
    graph.linked = true;
}

void AnimatorGraphLinker::LinkParameters() {
    std::set<std::string> seen;
    for (size_t i = 0; i < graph_.parameters.size(); ++i) {
        const std::string& name = graph_.parameters[i].name;
        // The second member is false when the name was already seen. Lookups by that name resolve
        // to the earlier parameter.
        if (!name.empty() && !seen.insert(name).second)
            report_(At(At("", "parameters", i), "name"), "duplicate parameter '" + name + "'");
    }
}

void AnimatorGraphLinker::LinkLayer(AnimatorLayer& layer, const std::string& at) {
    // Written as a negated range so that NaN, which fails every comparison, is reported too.
    if (!(layer.weight >= 0.f && layer.weight <= 1.f))
        report_(At(at, "weight"), fmt::format("a layer weight lies in 0..1, not {}", layer.weight));
    std::set<std::string> seen;
    for (size_t i = 0; i < layer.states.size(); ++i) {
        const std::string& name = layer.states[i].name;
        std::string where = At(At(at, "states", i), "name");
        if (name.empty())
            report_(where, "a state needs a name");
        else if (!seen.insert(name).second)
            report_(where, "duplicate state '" + name + "'");
    }
    // Without a named default the first state is used, and -1 if there are no states. A named
    // default that is not found also gives -1, but only that case is reported.
    layer.defaultIndex = layer.defaultState.empty() ? (layer.states.empty() ? -1 : 0)
                                                    : layer.FindState(layer.defaultState);
    if (layer.defaultIndex < 0 && !layer.defaultState.empty())
        report_(At(at, "defaultState"), "unknown state '" + layer.defaultState + "'");
    // Targets are looked up by name in the whole layer, so a state may lead to one listed after
    // it.
    for (size_t i = 0; i < layer.states.size(); ++i)
        LinkState(layer, layer.states[i], At(at, "states", i));
    for (size_t i = 0; i < layer.anyStateTransitions.size(); ++i)
        LinkTransition(layer, layer.anyStateTransitions[i], true, At(at, "anyStateTransitions", i));
}

void AnimatorGraphLinker::LinkState(const AnimatorLayer& layer, AnimatorState& state,
                                    const std::string& at) {
    if (!std::isfinite(state.speed))
        report_(At(at, "speed"), "a state speed must be a finite number");
    // An empty parameter name is valid here and gives -1, meaning that no parameter is used.
    state.speedParameterIndex = LinkFloatParameter(state.speedParameter, At(at, "speedParameter"));
    state.cycleOffsetParameterIndex =
        LinkFloatParameter(state.cycleOffsetParameter, At(at, "cycleOffsetParameter"));
    for (size_t i = 0; i < state.transitions.size(); ++i)
        LinkTransition(layer, state.transitions[i], false, At(at, "transitions", i));
}

void AnimatorGraphLinker::LinkTransition(const AnimatorLayer& layer, AnimatorTransition& transition,
                                         bool fromAnyState, const std::string& at) {
    // The search covers this layer alone, so a transition cannot lead into another layer.
    transition.target = layer.FindState(transition.to);
    if (transition.target < 0)
        report_(At(at, "to"),
                "unknown state '" + transition.to + "' in layer '" + layer.name + "'");
    // The negated test also catches NaN, as do those for offset and exit time below.
    if (!(transition.duration >= 0.f))
        report_(At(at, "duration"), "a cross-fade duration may not be negative");
    if (!(transition.offset >= 0.f))
        report_(At(at, "offset"), "a start offset may not be negative");
    // Any-state transitions get only this report; the exit time's value is checked just for
    // transitions that leave a particular state.
    if (transition.hasExitTime && fromAnyState)
        report_(At(at, "hasExitTime"),
                "an any-state transition has no state to take an exit time from");
    else if (transition.hasExitTime && !(transition.exitTime >= 0.f))
        report_(At(at, "exitTime"), "an exit time may not be negative");
    if (transition.conditions.empty() && !transition.hasExitTime)
        report_(at, "a transition needs a condition or an exit time, or it fires every frame");
    // Conditions are linked even if the transition itself had problems, so their errors show up in
    // the same pass.
    for (size_t i = 0; i < transition.conditions.size(); ++i)
        LinkCondition(transition.conditions[i], At(at, "conditions", i));
}

void AnimatorGraphLinker::LinkCondition(AnimatorCondition& condition, const std::string& at) {
    condition.parameterIndex = graph_.FindParameter(condition.parameter);
    if (condition.parameterIndex < 0) {
        report_(At(at, "parameter"), "unknown parameter '" + condition.parameter + "'");
        // Without a parameter there is no type to check the mode against.
        return;
    }
    AnimatorParameterType type = graph_.parameters[size_t(condition.parameterIndex)].type;
    if (!ModeSuits(condition.mode, type)) {
        report_(At(at, "mode"), fmt::format("'{}' is a {} parameter; {} does not apply to it",
                                            condition.parameter, AnimatorParameterTypeName(type),
                                            AnimatorConditionModeName(condition.mode)));
        // The name was found, so the index is valid at this point. Clearing it makes a mismatched
        // condition count as unresolved, like one with an unknown name.
        condition.parameterIndex = -1;
    } else if (type == AnimatorParameterType::Int &&
               condition.threshold != std::floor(condition.threshold)) {
        report_(At(at, "threshold"),
                fmt::format("'{}' is an Int parameter; {} is not a whole number",
                            condition.parameter, condition.threshold));
        condition.parameterIndex = -1;
    }
}

int AnimatorGraphLinker::LinkFloatParameter(const std::string& parameterName,
                                            const std::string& at) {
    if (parameterName.empty()) return -1;
    int index = graph_.FindParameter(parameterName);
    if (index < 0) {
        report_(at, "unknown parameter '" + parameterName + "'");
        return -1;
    }
    // An Int parameter is refused too, not converted, and the result is the same -1 as for an
    // unknown name.
    if (graph_.parameters[size_t(index)].type != AnimatorParameterType::Float) {
        report_(at, "'" + parameterName + "' must be a Float parameter");
        return -1;
    }
    return index;
}

}  // namespace engine
