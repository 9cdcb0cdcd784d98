/*
 * Decodes image files into packed 8-bit RGBA and encodes such pixels as PNG, turning stb failures
 * into exceptions that carry the path.
 */
#include "engine/render/gl/image_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <stdexcept>

namespace engine {

ImagePixels ReadImageFile(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb convert grey or RGB files too, so the buffer holds w * h * 4
    // bytes whatever count channels reports.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        throw std::runtime_error(file.string() + ": " + (why ? why : "cannot be read"));
    }
    ImagePixels out{w, h, std::vector<uint8_t>(data, data + size_t(w) * size_t(h) * 4)};
    stbi_image_free(data);
    return out;
}

void WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgba) {
    if (rgba.size() != size_t(width) * size_t(height) * 4)
        throw std::runtime_error(file.string() + ": picture size does not match its pixels");
    // The last argument is the row stride in bytes: 100 pixels take 400.
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error(file.string() + ": cannot be written");
}

}  // namespace engine
