/*
 * Encodes RGBA8 pixels to a PNG in memory and only then passes the bytes to AtomicWrite, so an
 * encoding error throws before the target path is touched.
 */
#include "tools/spritegen/png_file.h"

#include "engine/prefs/atomic_write.h"

#include <stb_image_write.h>

#include <stdexcept>

namespace spritegen {

std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    // stb gets a bare pointer and would read past a short buffer; a 2x3 image needs exactly 24
    // bytes.
    if (rgba.size() != size_t(width) * size_t(height) * 4)
        throw std::logic_error("pixel count does not match the image size");
    std::string bytes;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error("PNG encoding failed");
    return bytes;
}

void WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<uint8_t>& rgba) {
    std::string problem = engine::AtomicWrite(path, EncodePng(width, height, rgba));
    if (!problem.empty()) throw std::runtime_error(problem);
}

}  // namespace spritegen
