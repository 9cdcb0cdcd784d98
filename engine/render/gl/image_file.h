#pragma once
// PNG files in and out (stb_image, stb_image_write). Only PNG is read, whatever else the
// decoder knows.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ImagePixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top down
};

// Pictures larger than this each way are refused before they are decoded.
inline constexpr int kMaxImageSide = 4096;

// A PNG asset (a regular file of at most 32 MB); throws std::runtime_error naming the file and
// the reason.
ImagePixels ReadImageFile(const std::filesystem::path& file);
// PNG bytes already read; `name` names them in the error.
ImagePixels DecodePng(std::string_view bytes, const std::string& name);
// rgba rows from the top down; throws std::runtime_error naming the file when it cannot write.
void WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgba);

}  // namespace engine
