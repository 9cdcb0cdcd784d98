#pragma once
// PNG files in and out (stb_image, stb_image_write).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct ImagePixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top down
};

// Throws std::runtime_error naming the file and the reason.
ImagePixels ReadImageFile(const std::filesystem::path& file);
// rgba rows from the top down; throws std::runtime_error naming the file when it cannot write.
void WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgba);

}  // namespace engine
