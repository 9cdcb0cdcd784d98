#pragma once
// The pixel size of a sprite's picture (sprites/<name>.png below the asset root), read from its PNG
// header and remembered. None for a sprite without a readable picture.

#include "engine/core/math.h"
#include "engine/render/asset_root.h"

#include <filesystem>
#include <optional>
#include <string>

namespace game {

std::optional<engine::vec2> SpritePixelSize(const engine::AssetRoot& assets,
                                            const std::string& sprite);

// The size in the header of any PNG file.
std::optional<engine::vec2> PngPixelSize(const std::filesystem::path& file);

}  // namespace game
