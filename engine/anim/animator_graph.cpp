/*
 * Reads and writes the graph through its registered fields and links it straight after reading.
 * Linking must wait for all fields, since a layer may name a parameter that appears later in the
 * data.
 */
#include "engine/anim/animator_graph.h"

#include "engine/anim/animator_graph_linker.h"
#include "engine/data/codec.h"

namespace engine {

// With duplicate names the first one wins.
int AnimatorGraph::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return int(i);
    return -1;
}

std::string Codec<AnimatorGraph>::TypeName() {
    return "AnimatorGraph";
}

void Codec<AnimatorGraph>::Read(const json& j, AnimatorGraph& out, LoadContext& ctx) {
    const TypeInfo* type = RecordType(typeid(AnimatorGraph), &ctx);
    if (!type) return;
    ReadFields(*type, &out, j, ctx);
    AnimatorGraphLinker::Link(out, [&](const std::string& where, const std::string& message) {
        // The linker's path starts with a slash, so it extends the record's pointer, as in
        // "/layers/0/weight".
        ctx.diag.Error(ctx.file, ctx.Pointer() + where, message);
    });
}

json Codec<AnimatorGraph>::Write(const AnimatorGraph& graph) {
    const TypeInfo* type = RecordType(typeid(AnimatorGraph), nullptr);
    return type ? WriteFields(*type, &graph) : json(nullptr);
}

}  // namespace engine

// The linked flag is not registered, so it is never written out.
IMMUNE_REGISTER(engine::AnimatorGraph) {
    type.Field("parameters", &engine::AnimatorGraph::parameters)
        .Field("layers", &engine::AnimatorGraph::layers);
}
