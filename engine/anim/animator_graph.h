#pragma once
// The parameters and layers of an animator controller. The graph is read as one record so that
// every name in it (states, parameters) is checked against the whole graph, whatever order the
// keys come in; reading links it (see AnimatorGraphLinker).

#include "engine/anim/animator_layer.h"
#include "engine/anim/animator_parameter.h"
#include "engine/data/type_registry.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace engine {

struct AnimatorGraph {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // Names resolved to indices. A graph built in code is linked by the first animator that
    // plays it; animators keep pointing into it, so finish editing a graph before they play it.
    bool linked = false;

    int FindParameter(std::string_view parameterName) const;
};

template <>
struct Codec<AnimatorGraph> {
    static std::string TypeName();
    static void Read(const nlohmann::json& j, AnimatorGraph& out, LoadContext& ctx);
    static nlohmann::json Write(const AnimatorGraph& graph);
};

}  // namespace engine
