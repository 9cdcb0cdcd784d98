/*
 * Loads a baked font and looks up its glyphs for UTF-8 text. Load reads the metrics line by line
 * through a small checked word reader, fills the gaps in the table with '?', then takes the
 * coverage from the image and checks that both agree on the size. Measure walks a string with
 * NextCodepoint and Find, which can then index the table without further checks on the glyphs. The
 * lookups need a successful Load first, as the table is empty until then.
 */
#include "engine/render/gl/font_atlas.h"

#include "engine/data/asset_file.h"
#include "engine/render/gl/image_file.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::uintmax_t kMaxGlyphsBytes = 256u << 10;
constexpr int kCodepoints = 256;
constexpr int kMaxAtlasSide = 4096;

// The words of one metrics line, read as numbers with the line's place in every complaint.
class Line {
  public:
    // Keeps references to the file name and the word stream, so it must not outlive either; each
    // read takes the next word of the line.
    Line(const std::string& file, int number, std::istringstream& words)
        : file_(file), number_(number), words_(words) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(fmt::format("{} line {}: {}", file_, number_, what));
    }

    long Int(long min, long max, const char* what) {
        const std::string word = Word(what);
        char* end = nullptr;
        const long v = std::strtol(word.c_str(), &end, 10);
        // A leftover character refuses words like "12px". A number too big for long is clamped by
        // strtol to the limits of long, which the range check then refuses.
        if (*end != '\0' || v < min || v > max)
            Fail(fmt::format("{} '{}' is not a whole number from {} to {}", what, word, min, max));
        return v;
    }

    float Float(float bound, const char* what) {
        const std::string word = Word(what);
        char* end = nullptr;
        const float v = std::strtof(word.c_str(), &end);
        // strtof accepts "nan" and "inf", and a NaN would pass the bound comparison, so finiteness
        // is tested separately.
        if (*end != '\0' || !std::isfinite(v) || std::abs(v) > bound)
            Fail(fmt::format("{} '{}' is not a number from {} to {}", what, word, -bound, bound));
        return v;
    }

    void End() {
        std::string extra;
        if (words_ >> extra) Fail("'" + extra + "' after the end of the record");
    }

  private:
    std::string Word(const char* what) {
        std::string word;
        if (!(words_ >> word)) Fail(fmt::format("{} is missing", what));
        return word;
    }

    const std::string& file_;
    int number_;
    std::istringstream& words_;
};

}  // namespace

// Empties this font, then fills a local one that is moved in as the last step. An exception on the
// way therefore leaves Loaded() false and no half-read metrics behind.
void FontAtlas::Load(const std::filesystem::path& glyphsFile) {
    *this = FontAtlas();
    const std::string name = glyphsFile.string();
    AssetFileRead read = ReadAssetFile(glyphsFile, kMaxGlyphsBytes);
    if (!read.bytes) throw std::runtime_error(name + ": " + read.error);

    FontAtlas font;
    font.glyphs_.assign(kCodepoints, Glyph{0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<bool> baked(kCodepoints, false);
    bool haveAtlas = false, haveSize = false, haveLines = false;
    std::istringstream lines(*read.bytes);
    int number = 0;
    // Bounds on what a glyph may claim, in baked pixels.
    const float reach = 8.f * kBakeSize;
    for (std::string text; std::getline(lines, text);) {
        ++number;
        std::istringstream words(text);
        std::string kind;
        // Skips blank lines and comments, which still count in the line number so that messages
        // match what an editor shows.
        if (!(words >> kind) || kind[0] == '#') continue;
        Line line(name, number, words);
        if (kind == "atlas") {
            font.width_ = int(line.Int(1, kMaxAtlasSide, "the width"));
            font.height_ = int(line.Int(1, kMaxAtlasSide, "the height"));
            haveAtlas = true;
        } else if (kind == "size") {
            if (line.Float(reach, "the size") != kBakeSize)
                line.Fail(fmt::format("the atlas must be baked at {} px", kBakeSize));
            haveSize = true;
        } else if (kind == "lines") {
            font.ascent_ = line.Float(reach, "the ascent");
            font.descent_ = line.Float(reach, "the descent");
            font.lineGap_ = line.Float(reach, "the line gap");
            haveLines = true;
        } else if (kind == "glyph") {
            // The rectangle checks and the texture coordinates below divide by or compare with the
            // atlas size, so it has to be known by now. It is at least 1, which rules out a
            // division by zero.
            if (!haveAtlas) line.Fail("a glyph before the atlas size");
            const long cp = line.Int(32, kCodepoints - 1, "the code point");
            if (baked[size_t(cp)]) line.Fail(fmt::format("code point {} comes twice", cp));
            const long x = line.Int(0, font.width_, "x"), y = line.Int(0, font.height_, "y");
            // The limit is what remains right of x: in an atlas 512 wide, x = 500 allows a width
            // of up to 12, so the rectangle cannot leave the image.
            const long w = line.Int(0, font.width_ - x, "the width"),
                       h = line.Int(0, font.height_ - y, "the height");
            const float xoff = line.Float(reach, "the x offset"),
                        yoff = line.Float(reach, "the y offset");
            const float advance = line.Float(reach, "the advance");
            const float fw = float(font.width_), fh = float(font.height_);
            // An offset of (2, -50) and a size of 30x40 give a box from (2, -50) to (32, -10),
            // above the baseline since y runs down. At x = 128 in an atlas 512 wide, u0 is 0.25.
            font.glyphs_[size_t(cp)] = {
                xoff,          yoff,          xoff + float(w),   yoff + float(h),
                float(x) / fw, float(y) / fh, float(x + w) / fw, float(y + h) / fh,
                advance};
            baked[size_t(cp)] = true;
        } else {
            line.Fail("'" + kind + "' is not a record of a glyph file");
        }
        // Runs after every kind of record, so surplus words are refused whichever branch read the
        // line.
        line.End();
    }
    if (!haveAtlas || !haveSize || !haveLines)
        throw std::runtime_error(name + ": the atlas, size or lines record is missing");
    if (!baked['?'])
        throw std::runtime_error(name + ": there is no '?' to stand in for missing characters");
    // Gives every code from 0 to 255 a usable glyph. Codes below 32 always get the '?' here, since
    // no record may name them.
    for (int cp = 0; cp < kCodepoints; ++cp)
        if (!baked[size_t(cp)]) font.glyphs_[size_t(cp)] = font.glyphs_['?'];

    std::filesystem::path atlasFile = glyphsFile;
    atlasFile.replace_extension(".png");
    const ImagePixels image = ReadImageFile(atlasFile);
    if (image.width != font.width_ || image.height != font.height_)
        throw std::runtime_error(fmt::format("{}: {}x{} pixels, but {} says {}x{}",
                                             atlasFile.string(), image.width, image.height, name,
                                             font.width_, font.height_));
    font.pixels_.resize(size_t(image.width) * size_t(image.height));
    // Takes the first of each pixel's four bytes as coverage and ignores the others.
    for (size_t i = 0; i < font.pixels_.size(); ++i) font.pixels_[i] = image.rgba[i * 4];
    *this = std::move(font);
}

const FontAtlas::Glyph& FontAtlas::Find(uint32_t codepoint) const {
    // Codes beyond the table, such as 0x20AC, use the '?' entry as well.
    return glyphs_[codepoint < glyphs_.size() ? codepoint : uint32_t('?')];
}
float FontAtlas::Measure(std::string_view utf8) const {
    float w = 0.f;
    for (size_t at = 0; at < utf8.size();) w += Find(NextCodepoint(utf8, at)).advance;
    return w;
}

// `at` must lie inside the text. It moves on by at least one byte per call, bad input included, so
// a loop over a string always ends.
uint32_t FontAtlas::NextCodepoint(std::string_view text, size_t& at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
        ++at;
        return c;
    }
    // The lead byte's high bits tell how many bytes follow: 110 one, 1110 two, 11110 three. A
    // stray continuation byte gives -1.
    const int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || at + size_t(extra) >= text.size()) {
        ++at;
        return '?';
    }
    // Keeps the payload bits of the lead byte. For C3 A9 that is 3, and the loop makes it 3 * 64 +
    // 41 = 233, an e with an acute accent.
    uint32_t cp = c & (0x3Fu >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + size_t(i)]);
        if ((next & 0xC0) != 0x80) {
            // Skips the lead byte alone, so the byte that broke the sequence is read afresh: C3 41
            // gives '?' and then 'A'.
            ++at;
            return '?';
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    at += size_t(extra) + 1;
    return cp;
}

}  // namespace engine
