// The UI font as the GL device loads it: the metrics (NAME.glyphs) and, after the first NUL byte,
// the atlas (NAME.png beside it). A font that loads lays out any text inside its atlas.

#include "engine/core/log.h"
#include "engine/render/gl/font_atlas.h"
#include "fuzz/fuzz_support.h"

#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchDir scratch;
    scratch.Clear();
    const auto parts = fuzz::SplitAtNul(data, size, 2);
    scratch.Write("fonts/Font.glyphs", parts[0]);
    if (parts.size() > 1) scratch.Write("fonts/Font.png", parts[1]);
    engine::FontAtlas font;
    try {
        font.Load(scratch.Path() / "fonts/Font.glyphs");
    } catch (const std::runtime_error&) {
        if (font.Loaded()) fuzz::Fail("a refused font kept its atlas");
        return 0;
    }
    if (font.Pixels().size() != size_t(font.Width()) * size_t(font.Height()))
        fuzz::Fail("atlas pixels do not match its size");
    const std::string text = parts[0].substr(0, 64) + "\xC3\xA9\xE4\xB8\xAD?";
    (void)font.Measure(text);
    for (size_t at = 0; at < text.size();) {
        const engine::FontAtlas::Glyph& g = font.Find(engine::FontAtlas::NextCodepoint(text, at));
        if (g.u0 < 0.f || g.v0 < 0.f || g.u1 > 1.f || g.v1 > 1.f || g.u0 > g.u1 || g.v0 > g.v1)
            fuzz::Fail("a glyph outside its atlas");
    }
    return 0;
}
