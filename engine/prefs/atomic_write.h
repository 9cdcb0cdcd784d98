#pragma once
// Replaces a file so that a crash or power cut leaves either the old or the new contents.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes a temporary file beside `path`, syncs it, renames it over `path` and syncs the folder.
// Returns what went wrong, empty on success; on failure `path` is untouched and the temporary
// file is removed.
std::string AtomicWrite(const std::filesystem::path& path, std::string_view contents);

}  // namespace engine
