// A model named in data is a .glb that is there: a name that is not found would draw nothing,
// and one that is not a plain file name could name anything.

#include "engine/core/object.h"
#include "engine/data/asset_database.h"
#include "engine/data/data_rules.h"
#include "engine/render/model.h"
#include "engine/render/model_renderer.h"

#include <filesystem>

IMMUNE_DATA_RULE(ModelsAreFilesInTheModelsFolder) {
    for (auto* renderer : root.GetComponentsInChildren<engine::ModelRenderer>(true)) {
        const std::string& name = renderer->model;
        if (name.empty()) continue;
        if (std::string problem = engine::ModelNameProblem(name); !problem.empty()) {
            check.Error(renderer->object(), "ModelRenderer.model " + problem);
            continue;
        }
        const auto file = check.assets.Root() / "models" / name;
        std::error_code ec;
        // What is there but cannot be read is the model loader's to report, once.
        if (!std::filesystem::exists(file, ec))
            check.Error(renderer->object(), "ModelRenderer.model '" + name +
                                                "' is not a file in models/ (" +
                                                check.assets.DisplayName(file) + ")");
    }
}
