// A model file as the game meets it: one .glb in models/, found by name and dressed onto a rig
// by a ModelRenderer. A model that loads holds only meshes whose indices name their vertices.

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/model.h"
#include "engine/render/model_renderer.h"
#include "engine/services/service_set.h"
#include "fuzz/fuzz_support.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchDir scratch;
    scratch.Clear();
    scratch.Write("assets/models/fuzz.glb",
                  std::string_view(reinterpret_cast<const char*>(data), size));
    // A buffer beside the model, for inputs that name one.
    scratch.Write("assets/models/fuzz.bin", std::string(64, '\x01'));
    engine::ServiceSet services(1, scratch.Path() / "assets");
    engine::World world(services.View());
    auto& renderer = world.CreateObject("Rig").AddComponent<engine::ModelRenderer>();
    renderer.model = "fuzz.glb";
    renderer.Awake();
    if (auto model = world.models().Find("fuzz.glb")) {
        for (const engine::ModelNode& node : model->nodes) {
            if (node.parent >= int(&node - model->nodes.data()))
                fuzz::Fail("a node comes before its parent");
            for (const engine::ModelPart& part : node.parts)
                for (uint32_t i : part.mesh->indices)
                    if (i >= part.mesh->positions.size())
                        fuzz::Fail("an index past the mesh's vertices");
        }
    }
    return 0;
}
