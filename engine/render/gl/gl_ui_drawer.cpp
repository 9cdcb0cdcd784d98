/*
 * Draws a list of flat UI elements as quads, batching neighbours that can share a texture. Draw
 * turns each element into quads that Push collects in vertices_; a change of texture, an image
 * with another shader's material or the end of the list sends them out through Flush. A batch has
 * one texture, texture_, so UseTexture must come before the pushes that need it. The font loads
 * with the first text, which is laid out twice: to count lines, then to place them.
 */
#include "engine/render/gl/gl_ui_drawer.h"

#include "engine/core/log.h"
#include "engine/render/asset_root.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/gl/gl_texture_upload.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kModeSprite = 0.f, kModePlain = 1.f, kModeText = 2.f;
constexpr int kFillHorizontal = 0, kFillVertical = 1;
// Panels and stand-ins for missing sprites: rounded corners of the reference layout.
constexpr float kCornerRadius = 24.f;
constexpr const char* kFontFile = "fonts/Comfortaa-Bold.glyphs";
// Vertices a batch holds without growing: a few screens of text.
constexpr size_t kBatchRoom = 6 * 1024;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The next whitespace-separated word of text from at; false when there is none.
bool NextWord(std::string_view text, size_t& at, std::string_view& word) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at == text.size()) return false;
    const size_t start = at;
    while (at < text.size() && !IsSpace(text[at])) ++at;
    word = text.substr(start, at - start);
    return true;
}

// Adds the advances of text to width one by one, as measuring the whole line does.
float Advance(const FontAtlas& font, float width, std::string_view text) {
    for (size_t at = 0; at < text.size();)
        width += font.Find(FontAtlas::NextCodepoint(text, at)).advance;
    return width;
}

// Calls line(words, width) for each line of text: the text's own breaks, then words wrapped where
// the line at scale would pass maxWidth pixels. words spans the line's words in text, drawn one
// space apart; width is in baked pixels.
template <class F>
void ForEachLine(const FontAtlas& font, std::string_view text, float scale, float maxWidth,
                 F&& line) {
    const float space = font.Find(' ').advance;
    // Text ending in a break gets no extra line, as start then equals the size. Empty text gives
    // no line at all.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view paragraph = text.substr(start, end - start);
        start = end + 1;
        size_t first = 0, last = 0;  // the line so far, in paragraph
        float width = 0.f;
        std::string_view word;
        for (size_t at = 0; NextWord(paragraph, at, word);) {
            const size_t wordStart = size_t(word.data() - paragraph.data());
            // No word in the line yet: the first is taken without a width check, so an overlong
            // one runs past the edge.
            if (first == last) {
                first = wordStart;
                last = at;
                width = Advance(font, 0.f, word);
                continue;
            }
            // With scale 0.5 and maxWidth 100, a line of 150, a space of 10 and a word of 50 make
            // 210, or 105 pixels: the line goes out at 150 and the next starts at 50.
            const float candidate = Advance(font, width + space, word);
            if (candidate * scale > maxWidth) {
                line(paragraph.substr(first, last - first), width);
                first = wordStart;
                width = Advance(font, 0.f, word);
            } else {
                width = candidate;
            }
            last = at;
        }
        // The last line, or for a blank paragraph an empty one of width 0, which so keeps its
        // height.
        line(paragraph.substr(first, last - first), width);
    }
}

}  // namespace

GlUiDrawer::GlUiDrawer(GlState& state, const AssetRoot& assets) : state_(state), assets_(assets) {
    vertices_.reserve(kBatchRoom);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Floats per attribute, in the order Push writes them: position; offset from the centre and
    // half size; colour; uv; radius, mode and two zeros; fill method, amount and two zeros. They
    // add up to 20 and must change together with Vertex and Push.
    const int sizes[6] = {2, 4, 4, 2, 4, 4};
    // Offsets come to 0, 2, 6, 10, 12 and 16 floats, so offset must grow before i does. Each
    // pointer keeps the buffer bound at this moment, hence buffer_ is bound above.
    for (int i = 0, offset = 0; i < 6; offset += sizes[i], ++i) {
        glEnableVertexAttribArray(GLuint(i));
        glVertexAttribPointer(GLuint(i), sizes[i], GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(uintptr_t(offset) * sizeof(float)));
    }
    glBindVertexArray(0);
}

GlUiDrawer::~GlUiDrawer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
    glDeleteTextures(1, &fontTexture_);
}

// Null when the font could not be loaded. fontTried_ is set first, so a failure is not repeated
// for each text.
const FontAtlas* GlUiDrawer::Font() {
    if (!fontTried_) {
        fontTried_ = true;
        try {
            font_.Load(assets_.Resolve(kFontFile));
            fontTexture_ =
                UploadTexture({font_.Width(), font_.Height(), font_.Pixels().data(), GL_RED});
        } catch (const std::exception& e) {
            LogWarning("no text can be shown: {}", e.what());
        }
    }
    return font_.Loaded() ? &font_ : nullptr;
}

// Writes triangles a b c and a c d, counter-clockwise with y up. Offsets are taken from the centre
// of the whole rectangle, not of its filled part, so a partly filled image keeps the full shape's
// corners.
void GlUiDrawer::Push(const Quad& q) {
    auto v = [&](vec2 p, vec2 uv) {
        vertices_.push_back({p.x,
                             p.y,
                             p.x - q.rectCenter.x,
                             p.y - q.rectCenter.y,
                             q.rectHalf.x,
                             q.rectHalf.y,
                             q.color.x,
                             q.color.y,
                             q.color.z,
                             q.color.w,
                             uv.x,
                             uv.y,
                             q.radius,
                             q.mode,
                             0.f,
                             0.f,
                             q.fillMethod,
                             q.fillAmount,
                             0.f,
                             0.f});
    };
    const vec2 a = q.min, b{q.max.x, q.min.y}, c = q.max, d{q.min.x, q.max.y};
    v(a, q.uvMin);
    v(b, {q.uvMax.x, q.uvMin.y});
    v(c, q.uvMax);
    v(a, q.uvMin);
    v(c, q.uvMax);
    v(d, {q.uvMin.x, q.uvMax.y});
}

void GlUiDrawer::UseTexture(GLuint texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

// Needs program in use, with its textures and material bound; the other Flush and DrawImage see to
// that. Clearing vertices_ keeps its memory for the next batch.
void GlUiDrawer::Flush(GlProgram& program) {
    glUniform2f(program.Uniform("u_ScreenSize"), screenSize_.x, screenSize_.y);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    ++state_.Stats().drawCalls;
    state_.Stats().triangles += int64_t(vertices_.size() / 3);
    vertices_.clear();
}

void GlUiDrawer::Flush() {
    if (vertices_.empty()) return;
    // Static, so the lookup by name happens once; the shader must outlive every later flush.
    static const Shader& shader = *Shader::Find("UI/Default");
    GlProgram& p = state_.Use(shader);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_ : state_.Resources().White());
    glUniform1i(p.Uniform("_MainTex"), 0);
    Flush(p);
}

void GlUiDrawer::DrawImage(const UiElement& image) {
    const vec2 min = image.min, max = image.min + image.size, center = min + image.size * 0.5f;
    const vec2 half = image.size * 0.5f;
    const float amount = image.fillAmount;
    const auto method = float(image.fillMethod);
    vec2 fillMax = max;
    vec2 uvMax{1.f};
    // An image 200 wide filled to 0.25 gives a quad of 50 pixels with u up to 0.25, so the sprite
    // is cropped and not squeezed.
    if (image.fillMethod == kFillHorizontal) {
        fillMax.x = min.x + image.size.x * amount;
        uvMax.x = amount;
    } else if (image.fillMethod == kFillVertical) {
        fillMax.y = min.y + image.size.y * amount;
        uvMax.y = amount;
    }
    Quad q{min,  fillMax, vec2(0.f),  uvMax,  image.color, center,
           half, 0.f,     kModePlain, method, amount};
    // A material of another shader (a fade cover) draws the image on its own.
    if (image.material && image.material->shader().name != "UI/Default") {
        // Elements listed earlier must be drawn beneath. The batch then holds this quad alone for
        // Flush(p), and texture_ stays as it was for the elements that follow.
        Flush();
        Push(q);
        const Shader& shader = image.material->shader();
        GlProgram& p = state_.Use(shader);
        state_.BindMaterial(p, *image.material, 0);
        Flush(p);
        return;
    }
    const GLuint texture = image.sprite->empty() ? 0 : state_.Resources().Sprite(*image.sprite);
    if (!texture) {
        // An image with no sprite uses its own radius, one whose sprite gave no texture uses
        // kCornerRadius. The quad joins the open batch whatever its texture.
        q.radius = (image.sprite->empty() ? std::max(image.cornerRadius, 0.f) : kCornerRadius) *
                   image.scale;
        Push(q);
        return;
    }
    UseTexture(texture);
    q.mode = kModeSprite;
    Push(q);
}

void GlUiDrawer::DrawText(const UiElement& text) {
    const FontAtlas* font = Font();
    if (!font) return;
    const float s = float(text.fontSize) * text.scale / FontAtlas::kBakeSize;
    const std::string_view str = *text.text;
    // Middle and bottom alignment need the height of the whole block before the first line is
    // placed, so this pass must use the same arguments as the second.
    int lineCount = 0;
    ForEachLine(*font, str, s, text.size.x, [&](std::string_view, float) { ++lineCount; });
    const float lineHeight = font->LineHeight() * s;
    const float total = lineHeight * float(lineCount);
    const int column = text.alignment % 3, row = text.alignment / 3;
    const vec2 max = text.min + text.size, center = text.min + text.size * 0.5f;
    // With y upwards, three lines of 10 in a box from 0 to 90 start at 90, 60 or 30.
    const float top = row == 0 ? max.y : row == 1 ? center.y + total * 0.5f : text.min.y + total;
    UseTexture(fontTexture_);
    const float space = font->Find(' ').advance;
    int i = 0;
    ForEachLine(*font, str, s, text.size.x, [&](std::string_view words, float width) {
        width *= s;
        float pen = column == 0   ? text.min.x
                    : column == 1 ? center.x - width * 0.5f
                                  : max.x - width;
        const float baseline = top - font->Ascent() * s - lineHeight * float(i++);
        std::string_view word;
        // A run of white space is drawn as the single space ForEachLine measured, so the width
        // used for alignment holds.
        for (size_t at = 0, n = 0; NextWord(words, at, word); ++n) {
            if (n) pen += space * s;
            for (size_t k = 0; k < word.size();) {
                const FontAtlas::Glyph& g = font->Find(FontAtlas::NextCodepoint(word, k));
                if (g.x1 > g.x0) {
                    // Glyph y runs down from the baseline, so y1 is the bottom edge and takes v1.
                    const vec2 a{pen + g.x0 * s, baseline - g.y1 * s},
                        b{pen + g.x1 * s, baseline - g.y0 * s};
                    Push({a,
                          b,
                          {g.u0, g.v1},
                          {g.u1, g.v0},
                          text.color,
                          (a + b) * 0.5f,
                          (b - a) * 0.5f,
                          0.f,
                          kModeText,
                          0.f,
                          1.f});
                }
                pen += g.advance * s;
            }
        }
    });
}

// Draws into whatever framebuffer and viewport are bound, in list order, so later elements lie on
// top.
void GlUiDrawer::Draw(const UiDrawList& ui, vec2 screenSize) {
    screenSize_ = screenSize;
    texture_ = 0;
    for (const UiElement& e : ui.elements)
        e.kind == UiElement::Kind::Image ? DrawImage(e) : DrawText(e);
    Flush();
}

}  // namespace engine
