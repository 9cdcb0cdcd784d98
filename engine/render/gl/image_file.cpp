#include "engine/render/gl/image_file.h"

#include "engine/data/asset_file.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <memory>
#include <stdexcept>
#include <string_view>

namespace engine {

namespace {

constexpr std::uintmax_t kMaxImageBytes = 32u << 20;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

uint32_t BigEndian32(std::string_view b, size_t at) {
    auto byte = [&](size_t i) { return uint32_t(uint8_t(b[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// The decoder reads many formats; only PNG is taken, and its size is known before decoding.
std::string PngProblem(std::string_view bytes) {
    if (bytes.size() < 33 || bytes.substr(0, 8) != kPngSignature || bytes.substr(12, 4) != "IHDR")
        return "not a PNG file";
    const uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
    if (width == 0 || height == 0 || width > uint32_t(kMaxImageSide) || height > uint32_t(kMaxImageSide))
        return fmt::format("{}x{} pixels: a picture is 1 to {} pixels each way", width, height, kMaxImageSide);
    return {};
}

}  // namespace

ImagePixels ReadImageFile(const std::filesystem::path& file) {
    AssetFileRead read = ReadAssetFile(file, kMaxImageBytes);
    if (!read.bytes) throw std::runtime_error(file.string() + ": " + read.error);
    return DecodePng(*read.bytes, file.string());
}

ImagePixels DecodePng(std::string_view bytes, const std::string& name) {
    if (std::string problem = PngProblem(bytes); !problem.empty()) throw std::runtime_error(name + ": " + problem);
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()), &w, &h,
                              &channels, 4),
        stbi_image_free);
    if (!data) {
        const char* why = stbi_failure_reason();
        throw std::runtime_error(name + ": " + (why ? why : "cannot be decoded"));
    }
    return ImagePixels{w, h, std::vector<uint8_t>(data.get(), data.get() + size_t(w) * size_t(h) * 4)};
}

void WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgba) {
    if (rgba.size() != size_t(width) * size_t(height) * 4)
        throw std::runtime_error(file.string() + ": picture size does not match its pixels");
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error(file.string() + ": cannot be written");
}

}  // namespace engine
