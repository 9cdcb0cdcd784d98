#include "engine/render/gl/image_file.h"

#include "engine/data/asset_file.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

namespace {

constexpr std::uintmax_t kMaxImageBytes = 32u << 20;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

uint32_t BigEndian32(std::string_view b, size_t at) {
    auto byte = [&](size_t i) { return uint32_t(uint8_t(b[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// What the picture data may unpack to: a decoder asked for more is refused before it allocates.
constexpr uint64_t kMaxRawBytes = 80u << 20;

std::string_view ChunkType(std::string_view bytes, size_t at) {
    return bytes.substr(at + 4, 4);
}

// The decoder reads many formats and trusts the sizes it is given, so the file is checked first:
// a PNG whose chunks all lie inside the file, of a size allowed, whose picture data unpacks to no
// more than its rows need (a small file could otherwise ask for gigabytes).
std::string PngProblem(std::string_view bytes) {
    if (bytes.size() < 33 || bytes.substr(0, 8) != kPngSignature || ChunkType(bytes, 8) != "IHDR")
        return "not a PNG file";
    const uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
    if (width == 0 || height == 0 || width > uint32_t(kMaxImageSide) ||
        height > uint32_t(kMaxImageSide))
        return fmt::format("{}x{} pixels: a picture is 1 to {} pixels each way", width, height,
                           kMaxImageSide);
    const int bitDepth = uint8_t(bytes[24]), colourType = uint8_t(bytes[25]),
              interlace = uint8_t(bytes[28]);
    const int channels = colourType == 0 || colourType == 3 ? 1
                         : colourType == 2                  ? 3
                         : colourType == 4                  ? 2
                         : colourType == 6                  ? 4
                                                            : 0;
    if (channels == 0 || bitDepth == 0 || bitDepth > 16 || interlace > 1)
        return "not a PNG file (an unknown colour type, bit depth or interlace)";
    const uint64_t rowBytes = (uint64_t(width) * uint64_t(channels) * uint64_t(bitDepth) + 7) / 8;
    // Interlaced passes add a filter byte and a partial byte to each of their rows.
    const uint64_t rawBound = (interlace ? 2 : 1) * uint64_t(height) * (rowBytes + 2) + 1024;
    if (rawBound > kMaxRawBytes)
        return fmt::format("{}x{} pixels of {} bits in {} channels is more than a picture may hold",
                           width, height, bitDepth, channels);
    std::string data;
    for (size_t at = 8; at < bytes.size();) {
        if (bytes.size() - at < 12) return "a chunk is cut off at the end of the file";
        const uint32_t length = BigEndian32(bytes, at);
        if (length > bytes.size() - at - 12)
            return fmt::format("the chunk at byte {} runs past the end of the file", at);
        const std::string_view type = ChunkType(bytes, at);
        if (type == "IDAT") data.append(bytes.substr(at + 8, length));
        if (type == "CgBI") return "not a standard PNG file";
        at += 12 + size_t(length);
        if (type == "IEND") break;
    }
    std::unique_ptr<char[]> raw(new char[rawBound]);
    if (stbi_zlib_decode_buffer(raw.get(), int(rawBound), data.data(), int(data.size())) < 0)
        return "the picture data is damaged or unpacks to more than its rows";
    return {};
}

}  // namespace

ImagePixels ReadImageFile(const std::filesystem::path& file) {
    AssetFileRead read = ReadAssetFile(file, kMaxImageBytes);
    if (!read.bytes) throw std::runtime_error(file.string() + ": " + read.error);
    return DecodePng(*read.bytes, file.string());
}

ImagePixels DecodePng(std::string_view bytes, const std::string& name) {
    if (std::string problem = PngProblem(bytes); !problem.empty())
        throw std::runtime_error(name + ": " + problem);
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                              int(bytes.size()), &w, &h, &channels, 4),
        stbi_image_free);
    if (!data) {
        const char* why = stbi_failure_reason();
        throw std::runtime_error(name + ": " + (why ? why : "cannot be decoded"));
    }
    return ImagePixels{w, h,
                       std::vector<uint8_t>(data.get(), data.get() + size_t(w) * size_t(h) * 4)};
}

void WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgba) {
    if (rgba.size() != size_t(width) * size_t(height) * 4)
        throw std::runtime_error(file.string() + ": picture size does not match its pixels");
    // Encoded in memory and written here: stb does not report a failed write (a full disk).
    std::string png;
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error(file.string() + ": cannot be encoded");
    std::ofstream out(file, std::ios::binary);
    out.write(png.data(), std::streamsize(png.size()));
    out.close();
    if (!out)
        throw std::runtime_error(file.string() + ": cannot be written: " + std::strerror(errno));
}

}  // namespace engine
