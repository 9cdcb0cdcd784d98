/*
 * Loads a TrueType font through stb_truetype, turns runs of text into one coverage mask, and
 * paints that mask with an optional outline and shadow. Layout measures before it draws: a first
 * pass moves the pen and finds the inked box, a second renders the glyphs into a mask of that
 * size. DrawText then works on the mask alone. Positions stay relative to the baseline until the
 * mask's corner is computed from the centre.
 */
#include "tools/spritegen/text.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace spritegen {

// stbtt_fontinfo keeps a pointer into the font's bytes, not a copy, so the two live together and
// bytes must not change after stbtt_InitFont.
struct Font::Data {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

Font::Font(const std::filesystem::path& file) : data_(std::make_unique<Data>()) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the font");
    data_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int offset =
        data_->bytes.size() > 12 ? stbtt_GetFontOffsetForIndex(data_->bytes.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&data_->info, data_->bytes.data(), offset))
        throw std::runtime_error(file.string() + ": not a TrueType font");
}

// Defined here because unique_ptr needs the complete Data type to delete it.
Font::~Font() = default;

Font::Mask Font::Layout(const std::vector<Run>& runs, vec2 centre) const {
    struct Glyph {
        int codepoint;
        float scale, x;  // x: pen position on the baseline
    };
    std::vector<Glyph> glyphs;
    float pen = 0.f;
    int previous = 0;
    float previousScale = 0.f;
    for (const Run& run : runs) {
        float scale = stbtt_ScaleForPixelHeight(&data_->info, run.size);
        for (unsigned char c : run.text) {
            // Kerning also applies across a run boundary, at the scale of the earlier glyph. The
            // first character has no neighbour, so previous is still 0.
            if (previous)
                pen +=
                    previousScale * float(stbtt_GetCodepointKernAdvance(&data_->info, previous, c));
            glyphs.push_back({c, scale, pen});
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&data_->info, c, &advance, &bearing);
            pen += scale * float(advance);
            previous = c;
            previousScale = scale;
        }
    }
    // The inked box, relative to the pen's start on the baseline.
    int x0 = std::numeric_limits<int>::max(), y0 = x0, x1 = std::numeric_limits<int>::lowest(),
        y1 = x1;
    for (const Glyph& g : glyphs) {
        int a, b, c, d;
        // The pen's fraction goes to the rasteriser and its whole part to the position: a pen at
        // 12.3 gives shift 0.3 and base 12.
        float shift = g.x - std::floor(g.x);
        stbtt_GetCodepointBitmapBoxSubpixel(&data_->info, g.codepoint, g.scale, g.scale, shift, 0.f,
                                            &a, &b, &c, &d);
        // A space has no ink to measure, but it has already moved the pen.
        if (c <= a || d <= b) continue;
        int base = int(std::floor(g.x));
        x0 = std::min(x0, base + a);
        y0 = std::min(y0, b);
        x1 = std::max(x1, base + c);
        y1 = std::max(y1, d);
    }
    Mask mask;
    // Without any ink x1 is still below x0, and the empty mask of width 0 is returned.
    if (x1 <= x0) return mask;
    mask.width = x1 - x0;
    int height = y1 - y0;
    mask.coverage.assign(size_t(mask.width * height), 0.f);
    mask.x = int(std::lround(centre.x - float(mask.width) * 0.5f));
    // Vertically the capitals are centred, so descenders hang below as they would in a line.
    float largest = 0.f;
    for (const Glyph& g : glyphs) largest = std::max(largest, g.scale);
    int h0, capTop, h1, h2;
    stbtt_GetCodepointBitmapBox(&data_->info, 'H', largest, largest, &h0, &capTop, &h1, &h2);
    // capTop is negative because y grows downwards from the baseline. With centre.y = 200, capTop
    // = -70 and y0 = -72 the baseline lands on 235 and the top of the mask on 163.
    mask.y = int(std::lround(centre.y - float(capTop) * 0.5f)) + y0;
    std::vector<unsigned char> bitmap;
    for (const Glyph& g : glyphs) {
        int a, b, c, d;
        float shift = g.x - std::floor(g.x);
        stbtt_GetCodepointBitmapBoxSubpixel(&data_->info, g.codepoint, g.scale, g.scale, shift, 0.f,
                                            &a, &b, &c, &d);
        int w = c - a, h = d - b;
        if (w <= 0 || h <= 0) continue;
        bitmap.assign(size_t(w * h), 0);
        stbtt_MakeCodepointBitmapSubpixel(&data_->info, bitmap.data(), w, h, w, g.scale, g.scale,
                                          shift, 0.f, g.codepoint);
        int left = int(std::floor(g.x)) + a - x0, top = b - y0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float& cell = mask.coverage[size_t((top + y) * mask.width + left + x)];
                // Boxes of neighbouring glyphs can overlap, so coverage is added and capped at 1.
                cell = std::min(1.f, cell + float(bitmap[size_t(y * w + x)]) / 255.f);
            }
    }
    return mask;
}

void DrawText(Canvas& canvas, const Font& font, const std::vector<Font::Run>& runs, vec2 centre,
              const TextStyle& style) {
    Font::Mask mask = font.Layout(runs, centre);
    // The outline: the mask stamped round a circle, merged so that it is painted once.
    int pad = int(std::ceil(style.outlineWidth)) + 1;
    // The mask does not store its height, so it is derived from the cell count; max avoids a
    // division by zero for an empty mask.
    int width = mask.width + 2 * pad,
        height = int(mask.coverage.size()) / std::max(mask.width, 1) + 2 * pad;
    std::vector<float> grown(size_t(width * height), 0.f);
    constexpr int kDirections = 16;
    // Sixteen stamps form the ring and the last pass, at radius 0, fills the middle. Without an
    // outline only d = 0 runs, also at radius 0, so grown still holds a padded copy for the
    // shadow.
    for (int d = 0; d <= (style.outlineWidth > 0.f ? kDirections : 0); ++d) {
        float angle = 2.f * 3.14159265f * float(d) / kDirections;
        float r = d == kDirections ? 0.f : style.outlineWidth;
        int dx = int(std::lround(r * std::cos(angle))), dy = int(std::lround(r * std::sin(angle)));
        for (std::size_t i = 0; i < mask.coverage.size(); ++i) {
            int x = int(i) % mask.width + pad + dx, y = int(i) / mask.width + pad + dy;
            float& cell = grown[size_t(y * width + x)];
            cell = std::max(cell, mask.coverage[i]);
        }
    }
    if (style.shadowAlpha > 0.f) {
        // The drop follows the first run, so runs must not be empty when a shadow is wanted. Size
        // 100 drops 6 pixels; size 20 would give 1.2 and gets the minimum of 2.
        int drop = int(std::lround(std::max(2.f, runs.front().size * 0.06f)));
        canvas.FillMask(grown, width, mask.x - pad, mask.y - pad + drop,
                        Solid(0x2B2250, style.shadowAlpha));
    }
    if (style.outlineWidth > 0.f)
        canvas.FillMask(grown, width, mask.x - pad, mask.y - pad, Solid(style.outline));
    canvas.FillMask(mask.coverage, mask.width, mask.x, mask.y, Solid(style.colour));
}

}  // namespace spritegen
