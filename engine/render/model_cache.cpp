#include "engine/render/model_cache.h"

#include "engine/core/log.h"
#include "engine/render/asset_root.h"

#include <filesystem>
#include <system_error>

namespace engine {

std::shared_ptr<const Model> ModelCache::Find(std::string_view fileName) {
    if (auto it = models_.find(fileName); it != models_.end()) return it->second;
    std::shared_ptr<const Model> model;
    const auto path = assets_.Resolve(std::filesystem::path("models") / std::string(fileName));
    // A model not made yet is a debug note (tests and tools run without art), and so is a name
    // that cannot name one (the data check reports both); a file that is there but broken is a
    // fault.
    std::error_code ec;
    if (std::string problem = ModelNameProblem(fileName); !problem.empty()) {
        LogDebug("model {}; its objects draw nothing", problem);
    } else if (!std::filesystem::exists(path, ec)) {
        LogDebug("model '{}' is not there ({}); its objects draw nothing", fileName, path.string());
    } else {
        try {
            model = LoadModel(path);
        } catch (const std::exception& e) {
            LogWarning("model '{}' cannot be shown: {}", fileName, e.what());
        }
    }
    models_.emplace(std::string(fileName), model);
    return model;
}

}  // namespace engine
