#pragma once
// Where the renderer finds its files: models/, sprites/, fonts/ and textures/ below one folder (the
// --data folder of a run, a test's own files). A world is given one with its services.

#include <filesystem>

namespace engine {

class AssetRoot {
  public:
    explicit AssetRoot(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Path() const { return root_; }
    // root / relative.
    std::filesystem::path Resolve(const std::filesystem::path& relative) const {
        return root_ / relative;
    }

  private:
    std::filesystem::path root_;
};

}  // namespace engine
