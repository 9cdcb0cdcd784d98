#pragma once
// Reading an asset file whole, the one way every asset reader opens its files: a regular file
// only (a FIFO or a device in its place would block or never end) and never more than a limit,
// however large the file is or grows while it is read.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct AssetFileRead {
    std::optional<std::string> bytes;
    std::string error;  // why there are no bytes ("not a regular file"), without the file's name
};

AssetFileRead ReadAssetFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace engine
