/*
 * Keeps one asset root for the whole program and joins relative paths to it.
 */
#include "engine/render/render_assets.h"

namespace engine {

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = "assets";
    return root;
}
}  // namespace

void RenderAssets::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}

const std::filesystem::path& RenderAssets::Root() {
    return RootPath();
}

std::filesystem::path RenderAssets::Resolve(const std::filesystem::path& relative) {
    // An absolute path given here replaces the root, as the path operator defines.
    return RootPath() / relative;
}

}  // namespace engine
