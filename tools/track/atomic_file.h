#pragma once

#include "engine/data/json_file.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// Replaces (or creates) path with content so that readers see either the old file or the whole
// new one: a temporary file in the same folder, fsync, rename, fsync of the folder. An existing
// file keeps its permissions. Throws std::runtime_error on failure, leaving the old file.
void WriteFileAtomically(const std::string& path, std::string_view content);

// Whole file as text; throws ToolError naming the file when it cannot be read or is larger
// than maxBytes (by default the game's limit for a data file).
std::string ReadTextFile(const std::string& path,
                         std::uintmax_t maxBytes = engine::JsonLimits{}.maxFileBytes);

}  // namespace game
