#pragma once
// Resolves the names of a graph (transition targets, default states, condition and state
// parameters) to indices and checks what reading alone cannot: unknown or duplicate names,
// conditions that do not suit their parameter, transitions that could never wait, values out of
// range. Each problem is reported with where it is, as a JSON pointer below the graph
// ("/layers/0/states/2/transitions/0/to"). Whatever does not resolve stays -1 and never plays.

#include "engine/anim/animator_graph.h"

#include <functional>
#include <string>

namespace engine {

class AnimatorGraphLinker {
  public:
    using Report = std::function<void(const std::string& where, const std::string& message)>;

    static void Link(AnimatorGraph& graph, const Report& report);

  private:
    AnimatorGraphLinker(AnimatorGraph& graph, const Report& report)
        : graph_(graph), report_(report) {}

    void LinkParameters();
    void LinkLayer(AnimatorLayer& layer, const std::string& at);
    void LinkState(const AnimatorLayer& layer, AnimatorState& state, const std::string& at);
    void LinkTransition(const AnimatorLayer& layer, AnimatorTransition& transition,
                        bool fromAnyState, const std::string& at);
    void LinkCondition(AnimatorCondition& condition, const std::string& at);
    int LinkFloatParameter(const std::string& parameterName, const std::string& at);

    AnimatorGraph& graph_;
    const Report& report_;
};

}  // namespace engine
