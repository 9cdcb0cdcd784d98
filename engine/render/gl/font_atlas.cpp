/*
 * Bakes a fixed range of glyphs from a font file into one coverage picture and answers lookups
 * from it. Load fills the pixels, the metrics and a glyph table indexed by code point minus
 * kFirst; Measure walks UTF-8 text with NextCodepoint and adds up the advances that Find returns.
 * Load must have succeeded before Find or Measure is called.
 */
#include "engine/render/gl/font_atlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

namespace {
constexpr int kFirst = 32;
constexpr int kCount = 224;  // 32..255
}  // namespace

void FontAtlas::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        throw std::runtime_error(file.string() + ": not a TrueType font");
    width_ = 1024;
    height_ = 1024;
    pixels_.assign(size_t(width_) * size_t(height_), 0);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    // Two pixels of padding keep neighbouring glyphs from bleeding into each other under linear
    // filtering.
    if (!stbtt_PackBegin(&pack, pixels_.data(), width_, height_, 0, 2, nullptr))
        throw std::runtime_error(file.string() + ": cannot start baking");
    stbtt_PackSetOversampling(&pack, 1, 1);
    const int ok = stbtt_PackFontRange(&pack, ttf.data(), 0, kBakeSize, kFirst, kCount, packed.data());
    stbtt_PackEnd(&pack);
    if (!ok) throw std::runtime_error(file.string() + ": glyphs do not fit the atlas");
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = float(ascent) * scale;
    descent_ = float(descent) * scale;
    lineGap_ = float(gap) * scale;
    glyphs_.clear();
    for (int i = 0; i < kCount; ++i) {
        // The pen restarts at zero for each glyph, which makes its box relative to the pen.
        float x = 0.f, y = 0.f;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(packed.data(), width_, height_, i, &x, &y, &q, 0);
        glyphs_.push_back({q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, packed[size_t(i)].xadvance});
    }
}

const FontAtlas::Glyph& FontAtlas::Find(uint32_t codepoint) const {
    // 'A' is 65 and sits at index 33.
    if (codepoint >= uint32_t(kFirst) && codepoint < uint32_t(kFirst + kCount))
        return glyphs_[codepoint - kFirst];
    return glyphs_['?' - kFirst];
}

float FontAtlas::Measure(std::string_view utf8) const {
    float w = 0.f;
    for (size_t at = 0; at < utf8.size();) w += Find(NextCodepoint(utf8, at)).advance;
    return w;
}

uint32_t FontAtlas::NextCodepoint(std::string_view text, size_t& at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
        ++at;
        return c;
    }
    const int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text: a three-byte lead with two bytes left gives '?'
    // and moves on one byte.
    if (extra < 0 || at + size_t(extra) >= text.size()) {
        ++at;
        return '?';
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits. C3 A9 gives 3, then 3 << 6 | 0x29 =
    // 0xE9.
    uint32_t cp = c & (0x3Fu >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + size_t(i)]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read afresh by
            // the next call.
            ++at;
            return '?';
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    at += size_t(extra) + 1;
    return cp;
}

}  // namespace engine
