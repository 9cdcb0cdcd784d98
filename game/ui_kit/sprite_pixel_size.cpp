/*
 * Finds a picture's size from the first 24 bytes of its PNG file, without decoding the image.
 * SpritePixelSize looks in its cache first and calls PngPixelSize only for a name it has not met
 * under that asset root.
 */
#include "game/ui_kit/sprite_pixel_size.h"

#include <fstream>
#include <map>

namespace game {

namespace {

// PNG stores its integers with the highest byte first: 00 00 01 00 gives 256, whatever the byte
// order of the machine.
uint32_t BigEndian(const unsigned char* b) {
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

}  // namespace

std::optional<engine::vec2> PngPixelSize(const std::filesystem::path& file) {
    // The signature, then the IHDR chunk: length, "IHDR", width, height.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char header[24];
    std::ifstream in(file, std::ios::binary);
    // A file shorter than the header fails here just like one that can't be opened.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    if (!std::equal(kSignature, kSignature + 8, header) ||
        std::string(reinterpret_cast<char*>(header + 12), 4) != "IHDR")
        return std::nullopt;
    const uint32_t width = BigEndian(header + 16), height = BigEndian(header + 20);
    if (width == 0 || height == 0) return std::nullopt;
    return engine::vec2(float(width), float(height));
}

std::optional<engine::vec2> SpritePixelSize(const engine::AssetRoot& assets,
                                            const std::string& sprite) {
    // By root, then by name, so that a frame that asks again builds no path.
    static std::map<std::filesystem::path,
                    std::map<std::string, std::optional<engine::vec2>, std::less<>>>
        known;
    auto& byName = known[assets.Path()];
    auto it = byName.find(sprite);
    // A failed read is stored too, so a sprite without a picture costs one file access, not one
    // per frame.
    if (it == byName.end())
        it = byName.emplace(sprite, PngPixelSize(assets.Resolve("sprites/" + sprite + ".png")))
                 .first;
    return it->second;
}

}  // namespace game
