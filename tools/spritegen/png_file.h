#pragma once
// PNG files from RGBA8 pixels, written so that a failed run leaves the old file in place.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace spritegen {

// Rows top first, four bytes per pixel, straight alpha.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

// Replaces `path` as a whole; throws std::runtime_error naming the path on failure.
void WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<uint8_t>& rgba);

}  // namespace spritegen
