#pragma once
// The models of one world: each file below its asset root's "models/" read once, shared by every
// renderer that shows it. A missing file is noted once as a debug line, a broken one once as a
// warning naming it and the reason; both read as null from then on.

#include "engine/render/model.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AssetRoot;

class ModelCache {
  public:
    // The root must outlive the cache.
    explicit ModelCache(const AssetRoot& assets) : assets_(assets) {}
    ModelCache(const ModelCache&) = delete;
    ModelCache& operator=(const ModelCache&) = delete;

    std::shared_ptr<const Model> Find(std::string_view fileName);

  private:
    const AssetRoot& assets_;
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> models_;
};

}  // namespace engine
