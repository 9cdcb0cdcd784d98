/*
 * Rasterises a single font into a one-channel atlas and writes it as a PNG beside a text file of
 * glyph rectangles and line metrics. RunFontBake parses the arguments and passes the bytes from
 * ReadFont to Bake; the resulting coverage goes through EncodeGrey, the text goes out unchanged,
 * and Write stores both. The helpers report failure by throwing, and the exception type picks the
 * exit code: 2 for std::invalid_argument, 1 for other std::exception types.
 */
#include "tools/spritegen/font_bake.h"

#include "engine/prefs/atomic_write.h"
#include "engine/render/gl/font_atlas.h"

#include <fmt/format.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace spritegen {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = R"(Usage: immune-spritegen --font-atlas OUTDIR [--fonts DIR]

OUTDIR      write Comfortaa-Bold.png (the glyph coverage) and Comfortaa-Bold.glyphs (the metrics)
--fonts     the folder holding Comfortaa-Bold.ttf (default: the project's assets/fonts)
)";

// The one weight the game's text uses.
constexpr const char* kFont = "Comfortaa-Bold";
// Bake's "do not fit" message spells this size out, so change both together.
constexpr int kAtlasSize = 1024;
// The range is contiguous, code points 32 to 255, which lets Bake index the packed glyphs by code
// point minus kFirst.
constexpr int kFirst = 32, kCount = 224;  // printable ASCII and Latin-1

struct Baked {
    std::vector<uint8_t> coverage;
    std::string glyphs;
};

std::vector<unsigned char> ReadFont(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::invalid_argument(file.string() + ": cannot read the font");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // stb_truetype is given no length, so a file shorter than the 12-byte font header is rejected
    // before it reads any. The offset is tested next, as it is negative when the data is not a
    // recognised font and must not reach stbtt_InitFont.
    if (bytes.size() < 12 || stbtt_GetFontOffsetForIndex(bytes.data(), 0) < 0 ||
        !stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)))
        throw std::invalid_argument(file.string() + ": not a TrueType font");
    return bytes;
}

Baked Bake(const std::vector<unsigned char>& ttf) {
    constexpr float size = engine::FontAtlas::kBakeSize;
    Baked out;
    out.coverage.assign(size_t(kAtlasSize) * kAtlasSize, 0);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    // A stride of 0 means tightly packed rows, matching the coverage buffer. The 2 px padding
    // keeps a filtered glyph from picking up its neighbour.
    if (!stbtt_PackBegin(&pack, out.coverage.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr))
        throw std::runtime_error("cannot start packing the glyphs");
    stbtt_PackSetOversampling(&pack, 1, 1);
    const int ok = stbtt_PackFontRange(&pack, ttf.data(), 0, size, kFirst, kCount, packed.data());
    stbtt_PackEnd(&pack);
    // Checked only after stbtt_PackEnd, so the packer's own memory is released before the throw.
    if (!ok) throw std::runtime_error("the glyphs do not fit a 1024x1024 atlas");

    stbtt_fontinfo info;
    stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0));
    // The packer derives the same scale from a positive size, so line and glyph metrics share one
    // unit: scaled ascent minus scaled descent comes to `size`. Descent is normally negative.
    const float scale = stbtt_ScaleForPixelHeight(&info, size);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    out.glyphs = fmt::format("# {}.ttf baked by immune-spritegen --font-atlas\n", kFont);
    out.glyphs += fmt::format("atlas {} {}\nsize {}\n", kAtlasSize, kAtlasSize, size);
    out.glyphs += fmt::format("lines {} {} {}\n", float(ascent) * scale, float(descent) * scale,
                              float(gap) * scale);
    out.glyphs += "# glyph: code point, atlas x y width height, offset from the pen x y, advance\n";
    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& g = packed[size_t(i)];
        out.glyphs += fmt::format("glyph {} {} {} {} {} {} {} {}\n", kFirst + i, g.x0, g.y0,
                                  g.x1 - g.x0, g.y1 - g.y0, g.xoff, g.yoff, g.xadvance);
    }
    return out;
}

std::string EncodeGrey(const std::vector<uint8_t>& coverage) {
    std::string bytes;
    // The lambda captures nothing because stb needs a plain function pointer; the string travels
    // through `context` instead.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, kAtlasSize, kAtlasSize, 1, coverage.data(),
                                kAtlasSize))
        throw std::runtime_error("PNG encoding failed");
    return bytes;
}

void Write(const fs::path& file, const std::string& bytes, std::ostream& out) {
    // AtomicWrite returns an empty string on success and the problem's text otherwise.
    if (std::string problem = engine::AtomicWrite(file, bytes); !problem.empty())
        throw std::runtime_error(problem);
    out << "wrote " << file.string() << "\n";
}

}  // namespace

int RunFontBake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    fs::path fonts = IMMUNE_FONT_DIR;
    std::string outDir;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help") {
            out << kUsage;
            return 0;
        }
        // A trailing --fonts with no value fails this test and lands in the next branch, which
        // rejects it for its leading dash.
        if (args[i] == "--fonts" && i + 1 < args.size()) {
            fonts = args[++i];
        } else if (args[i].rfind("-", 0) == 0 || !outDir.empty()) {
            err << "immune-spritegen: unexpected '" << args[i] << "'\n" << kUsage;
            return 2;
        } else {
            outDir = args[i];
        }
    }
    if (outDir.empty()) {
        err << "immune-spritegen: name the folder to write the font atlas to\n" << kUsage;
        return 2;
    }
    try {
        // Baking comes before the folder is created, so an unusable font leaves no empty output
        // folder behind.
        const Baked baked = Bake(ReadFont(fonts / (std::string(kFont) + ".ttf")));
        std::error_code ec;
        fs::create_directories(outDir, ec);
        if (ec) throw std::runtime_error(outDir + ": cannot create the folder: " + ec.message());
        Write(fs::path(outDir) / (std::string(kFont) + ".png"), EncodeGrey(baked.coverage), out);
        Write(fs::path(outDir) / (std::string(kFont) + ".glyphs"), baked.glyphs, out);
    } catch (const std::invalid_argument& e) {
        // This handler has to stand before the std::exception one, which would otherwise catch
        // these errors too and return 1.
        err << "immune-spritegen: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        err << "immune-spritegen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace spritegen
