// Pictures as the renderer reads them: only PNG, and nothing decoded before the file shows that
// its picture fits the limits, so a small file cannot ask for gigabytes.

#include "engine/render/gl/image_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

using namespace engine;

// In libstb, though its header declares it only with the implementation.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int dataLength, int* outLength,
                                             int quality);

namespace {

std::string BigEndian(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The checksum is left at zero: neither the check nor the decoder reads it.
std::string Chunk(const std::string& type, const std::string& data, uint32_t length) {
    return BigEndian(length) + type + data + BigEndian(0);
}

std::string Compressed(const std::string& raw) {
    int size = 0;
    unsigned char* packed = stbi_zlib_compress(
        reinterpret_cast<unsigned char*>(const_cast<char*>(raw.data())), int(raw.size()), &size, 8);
    std::string out(reinterpret_cast<char*>(packed), size_t(size));
    std::free(packed);
    return out;
}

// A grey picture of `side` pixels each way whose picture data unpacks to `raw`.
std::string Png(uint32_t side, const std::string& raw,
                std::optional<uint32_t> idatLength = std::nullopt) {
    const std::string header = BigEndian(side) + BigEndian(side) + std::string{8, 0, 0, 0, 0};
    const std::string data = Compressed(raw);
    return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header, 13) +
           Chunk("IDAT", data, idatLength.value_or(uint32_t(data.size()))) + Chunk("IEND", "", 0);
}

std::string Rows(uint32_t side) {
    return std::string(size_t(side) * (side + 1), '\0');
}

TEST(ImageFile, APngDecodesAndWhatCouldAskForTooMuchIsRefusedFirst) {
    const ImagePixels ok = DecodePng(Png(16, Rows(16)), "ok.png");
    EXPECT_EQ(ok.width, 16);
    EXPECT_EQ(ok.rgba.size(), 16u * 16u * 4u);

    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a chunk claiming 2 GB", Png(16, Rows(16), 0x7fffffff),
         "bad.png: the chunk at byte 33 runs past the end of the file"},
        {"data unpacking to 10 MB", Png(16, std::string(10u << 20, '\0')),
         "unpacks to more than its rows"},
        {"100000 pixels each way", Png(100000, Rows(16)),
         "100000x100000 pixels: a picture is 1 to 4096 pixels each way"},
        {"a GIF", "GIF89a\x10\x00\x10\x00\x80\x00\x00", "bad.png: not a PNG file"},
        {"cut off", Png(16, Rows(16)).substr(0, 40), "cut off at the end of the file"},
    };
    for (const auto& c : cases) {
        try {
            DecodePng(c.bytes, "bad.png");
            ADD_FAILURE() << c.what << " decoded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

}  // namespace
