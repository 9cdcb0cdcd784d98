#pragma once
// The UI font as immune-spritegen --font-atlas baked it at authoring time: a coverage atlas
// (NAME.png) and its metrics (NAME.glyphs, text), printable ASCII and Latin-1 at one size, scaled
// for every text size. No font is parsed at run time. Glyph boxes are in baked pixels from the
// pen position on the baseline, y down.
//
// NAME.glyphs, one record a line ('#' starts a comment):
//   atlas WIDTH HEIGHT              the PNG's size in pixels
//   size 72                         the pixel height it was baked at (kBakeSize)
//   lines ASCENT DESCENT LINEGAP    in baked pixels
//   glyph CODEPOINT X Y W H XOFF YOFF ADVANCE   its rectangle in the atlas, where the rectangle's
//                                   top left sits from the pen, how far the pen moves

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontAtlas {
  public:
    static constexpr float kBakeSize = 72.f;

    struct Glyph {
        float x0, y0, x1, y1;  // box relative to the pen
        float u0, v0, u1, v1;  // in the atlas
        float advance;
    };

    // Reads NAME.glyphs and the NAME.png beside it; throws std::runtime_error naming the file
    // (and the line) when either cannot be read or does not hold together. Keeps nothing then.
    void Load(const std::filesystem::path& glyphsFile);
    bool Loaded() const { return !pixels_.empty(); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // One byte of coverage per pixel, rows from the top.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

    // Falls back to '?' for a character the atlas lacks.
    const Glyph& Find(uint32_t codepoint) const;
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }
    // Width of a line in baked pixels.
    float Measure(std::string_view utf8) const;

    // Next code point of UTF-8 text; bad bytes read as '?'.
    static uint32_t NextCodepoint(std::string_view text, size_t& at);

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<Glyph> glyphs_;  // by code point, 0..255; empty boxes where none was baked
    float ascent_ = 0.f, descent_ = 0.f, lineGap_ = 0.f;
};

}  // namespace engine
