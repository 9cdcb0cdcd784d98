#pragma once
// Where the renderer finds its files: models/, sprites/, fonts/ and textures/ below the assets
// root. The shells set the root once (the --data folder); tests point it at their own files.

#include <filesystem>

namespace engine {

class RenderAssets {
  public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // root / relative.
    static std::filesystem::path Resolve(const std::filesystem::path& relative);
};

}  // namespace engine
