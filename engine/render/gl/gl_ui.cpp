// The UI half of the GL device: root canvases drawn over the picture, in scene order.

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/image_file.h"
#include "engine/render/render_assets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

// Written into each vertex, so quads of different modes can share a draw call.
constexpr float kModeSprite = 0.f, kModePlain = 1.f, kModeText = 2.f;
// Panels and stand-ins for missing sprites: rounded corners of the reference layout.
constexpr float kCornerRadius = 24.f;
constexpr const char* kFontFile = "fonts/Comfortaa-Bold.glyphs";

// The first ColorTint selectable that targets this image decides; one with no targetGraphic counts
// as targeting it. Disabled wins over pressed. With no such selectable the tint is white, which
// leaves image.color unchanged in DrawImage's product.
vec4 StateTint(const Image& image) {
    for (const Selectable* s : image.object().GetComponents<Selectable>()) {
        if (s->transition != Transition::ColorTint) continue;
        if (s->targetGraphic && s->targetGraphic.Get() != &image) continue;
        if (!s->IsInteractable()) return s->colors.disabledColor;
        if (s->IsPressed()) return s->colors.pressedColor;
        return s->colors.normalColor;
    }
    return vec4(1.f);
}

// Unlike in StateTint, a selectable with no sprite for its state does not end the search: the next
// one is asked, and at last the image's own sprite is used.
std::string StateSprite(const Image& image) {
    for (const Selectable* s : image.object().GetComponents<Selectable>()) {
        if (s->transition != Transition::SpriteSwap) continue;
        if (s->targetGraphic && s->targetGraphic.Get() != &image) continue;
        // The last arm is a temporary, so the whole expression yields a new string, which the
        // const reference keeps alive to the end of the loop body.
        const std::string& swap = !s->IsInteractable() ? s->spriteState.disabledSprite
                                  : s->IsPressed()      ? s->spriteState.pressedSprite
                                                        : std::string();
        if (!swap.empty()) return swap;
    }
    return image.sprite;
}

}  // namespace

// Loads a sprite on first use and keeps its texture by name. Returns 0 and leaves size alone when
// it cannot be loaded. Loading binds the new texture but does not touch uiTexture_, so quads
// already batched still draw with theirs, as FlushUi binds again.
GLuint GlDevice::SpriteTexture(const std::string& name, vec2* size) {
    if (auto it = sprites_.find(name); it != sprites_.end()) {
        *size = it->second.second;
        return it->second.first;
    }
    if (missingSprites_.count(name)) return 0;
    const std::string path = "sprites/" + name + ".png";
    try {
        ImagePixels img = ReadImageFile(RenderAssets::Resolve(path));
        // File rows start at the top and GL's at the bottom: in a picture 4 rows high, file row 0
        // goes to row 3.
        std::vector<uint8_t> flipped(img.rgba.size());
        const size_t row = size_t(img.width) * 4;
        for (int y = 0; y < img.height; ++y)
            std::copy_n(img.rgba.begin() + std::ptrdiff_t(size_t(y) * row), row,
                        flipped.begin() + std::ptrdiff_t(size_t(img.height - 1 - y) * row));
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        *size = vec2(float(img.width), float(img.height));
        sprites_[name] = {t, *size};
        return t;
    } catch (const std::exception& e) {
        // Remembered so that the file is tried and the warning logged once per name, not every
        // frame.
        missingSprites_.insert(name);
        LogWarning("sprite '{}' is missing ({}); drawing a plain rounded rectangle", name, e.what());
        return 0;
    }
}

// Adds two triangles to the batch. rectCenter and rectHalf describe the whole rectangle even when
// min and max cover only its filled part: an image 100 wide from x 0, filled to 0.25, spans 0 to
// 25 with offsets from the centre of -50 to -25.
void GlDevice::PushUiQuad(vec2 min, vec2 max, vec2 uvMin, vec2 uvMax, vec4 color, vec2 rectCenter,
                          vec2 rectHalf, float radius, float mode, float fillMethod, float fillAmount) {
    auto v = [&](vec2 p, vec2 uv) {
        ui_.push_back({p.x, p.y, p.x - rectCenter.x, p.y - rectCenter.y, rectHalf.x, rectHalf.y,
                       color.x, color.y, color.z, color.w, uv.x, uv.y, radius, mode, 0.f, 0.f,
                       fillMethod, fillAmount, 0.f, 0.f});
    };
    const vec2 a = min, b{max.x, min.y}, c = max, d{min.x, max.y};
    v(a, uvMin);
    v(b, {uvMax.x, uvMin.y});
    v(c, uvMax);
    v(a, uvMin);
    v(c, uvMax);
    v(d, {uvMin.x, uvMax.y});
}

// Draws the batch with the one texture in uiTexture_, so waiting quads must go out before that
// changes. Program, blending and texture are set at each flush, since DrawImage may have used
// another shader in between.
void GlDevice::FlushUi() {
    if (ui_.empty()) return;
    const Shader& shader = *Shader::Find("UI/Default");
    GlProgram& p = Program(shader);
    UseProgram(p);
    ApplyBlend(shader);
    const vec2 size = surface_.Size();
    glUniform2f(p.Uniform("u_ScreenSize"), size.x, size.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, uiTexture_ ? uiTexture_ : white_);
    glUniform1i(p.Uniform("_MainTex"), 0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ui_.size() * sizeof(UiVertex)), ui_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(ui_.size()));
    ++stats_.drawCalls;
    stats_.triangles += int64_t(ui_.size() / 3);
    ui_.clear();
}

void GlDevice::DrawImage(const Image& image, const Rect& rect, float scale) {
    const vec4 color = image.color * StateTint(image);
    if (color.w <= 0.f) return;
    const vec2 min = rect.min, max = rect.Max(), center = rect.Center(), half = rect.size * 0.5f;
    const float amount = image.fillAmount;
    if (amount <= 0.f) return;
    const auto method = float(int(image.fillMethod));
    // A fill cuts rectangle and uv by the same share, from the left or from the bottom, so the
    // sprite is cropped and not squeezed. Other methods keep the full quad and pass method and
    // amount on to the shader.
    vec2 fillMax = max;
    vec2 uvMax{1.f};
    if (image.fillMethod == FillMethod::Horizontal) {
        fillMax.x = min.x + rect.size.x * amount;
        uvMax.x = amount;
    } else if (image.fillMethod == FillMethod::Vertical) {
        fillMax.y = min.y + rect.size.y * amount;
        uvMax.y = amount;
    }
    // A material of another shader (a fade cover) draws the image on its own.
    if (image.material && image.material->shader().name != "UI/Default") {
        // Earlier quads go out first: they must lie under this image, and they use UI/Default. The
        // batch is then empty, so the draw below holds this quad alone.
        FlushUi();
        PushUiQuad(min, fillMax, vec2(0.f), uvMax, color, center, half, 0.f, kModePlain, method, amount);
        const Shader& shader = image.material->shader();
        GlProgram& p = Program(shader);
        UseProgram(p);
        ApplyBlend(shader);
        ApplyMaterial(p, *image.material);
        const vec2 size = surface_.Size();
        glUniform2f(p.Uniform("u_ScreenSize"), size.x, size.y);
        glBindVertexArray(uiVao_);
        glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ui_.size() * sizeof(UiVertex)), ui_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(ui_.size()));
        ++stats_.drawCalls;
        stats_.triangles += 2;
        ui_.clear();
        return;
    }
    const std::string sprite = StateSprite(image);
    vec2 spriteSize{0.f};
    const GLuint texture = sprite.empty() ? 0 : SpriteTexture(sprite, &spriteSize);
    if (!texture) {
        // An image with no sprite takes its own radius; one whose sprite failed to load takes
        // kCornerRadius. Either way the quad joins the open batch without changing uiTexture_.
        const float radius = (sprite.empty() ? std::max(image.cornerRadius, 0.f) : kCornerRadius) * scale;
        PushUiQuad(min, fillMax, vec2(0.f), uvMax, color, center, half, radius, kModePlain, method, amount);
        return;
    }
    // Must come before the push, or the flush would draw this quad with the old texture.
    if (texture != uiTexture_) {
        FlushUi();
        uiTexture_ = texture;
    }
    PushUiQuad(min, fillMax, vec2(0.f), uvMax, color, center, half, 0.f, kModeSprite, method, amount);
}

void GlDevice::DrawText(const Text& text, const Rect& rect, float scale) {
    if (text.text.empty() || text.color.w <= 0.f) return;
    if (!fontTried_) {
        // Set before loading, so a font that fails is tried and warned of once.
        fontTried_ = true;
        try {
            font_.Load(RenderAssets::Resolve(kFontFile));
        } catch (const std::exception& e) {
            LogWarning("no text can be shown: {}", e.what());
        }
    }
    if (!font_.Loaded()) return;
    if (!fontTexture_) {
        glGenTextures(1, &fontTexture_);
        glBindTexture(GL_TEXTURE_2D, fontTexture_);
        // One byte a pixel: rows whose width is no multiple of 4 would be read askew at the
        // default alignment.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.Width(), font_.Height(), 0, GL_RED, GL_UNSIGNED_BYTE, font_.Pixels().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    const float s = float(int(text.fontSize)) * scale / FontAtlas::kBakeSize;
    // Lines: the text's own breaks, then words wrapped at the rectangle's width.
    std::vector<std::string> lines;
    std::istringstream paragraphs(text.text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            const std::string candidate = line.empty() ? word : line + " " + word;
            // A word too wide by itself still gets a line, as an empty line is not wrapped; it
            // runs past the rectangle.
            if (!line.empty() && font_.Measure(candidate) * s > rect.size.x) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // Also runs for a paragraph with no words, so a blank line keeps its height.
        lines.push_back(line);
    }
    const float lineHeight = font_.LineHeight() * s;
    const float total = lineHeight * float(lines.size());
    const int a = int(text.alignment);
    // Nine alignments in rows of three: 5 is column 2 (right) and row 1 (middle).
    const int column = a % 3, row = a / 3;
    // y grows upwards. Two lines of 20 in a rectangle from 0 to 100 start at 100, 70 or 40 for
    // top, middle and bottom.
    const float top = row == 0 ? rect.Max().y : row == 1 ? rect.Center().y + total * 0.5f : rect.min.y + total;
    if (uiTexture_ != fontTexture_) {
        FlushUi();
        uiTexture_ = fontTexture_;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const float width = font_.Measure(lines[i]) * s;
        float pen = column == 0 ? rect.min.x : column == 1 ? rect.Center().x - width * 0.5f : rect.Max().x - width;
        const float baseline = top - font_.Ascent() * s - lineHeight * float(i);
        for (size_t at = 0; at < lines[i].size();) {
            const FontAtlas::Glyph& g = font_.Find(FontAtlas::NextCodepoint(lines[i], at));
            // A glyph with an empty box only moves the pen.
            if (g.x1 > g.x0) {
                // Glyph y grows downwards from the baseline: with s 1, baseline 100, y0 -30 and y1
                // 2, the quad spans 98 to 130. That is why v1 goes with the bottom edge.
                const vec2 min{pen + g.x0 * s, baseline - g.y1 * s}, max{pen + g.x1 * s, baseline - g.y0 * s};
                PushUiQuad(min, max, {g.u0, g.v1}, {g.u1, g.v0}, text.color, (min + max) * 0.5f,
                           (max - min) * 0.5f, 0.f, kModeText, 0.f, 1.f);
            }
            pen += g.advance * s;
        }
    }
}

// An object is drawn before its children, and those in index order, so later ones cover earlier
// ones. An inactive object hides its whole subtree; one without a RectTransform draws nothing
// itself, but its children are still visited.
void GlDevice::DrawUiTree(Object& object, const Canvas& canvas, float scale) {
    if (!object.ActiveSelf()) return;
    if (const auto* rt = object.GetComponent<RectTransform>()) {
        const Rect r = rt->CanvasRect();
        const Rect pixels{r.min * scale, r.size * scale};
        // Scales of the element and the objects above it (a panel easing in) shrink its text
        // and corners with its rectangle.
        const float own = rt->LocalRect().size.y;
        // At canvas scale 2, an element 100 high that appears 50 high gets 2 * 0.5 = 1. The
        // absolute value keeps a mirrored element's scale positive, and a zero height falls back
        // to the canvas scale instead of dividing by zero.
        const float elementScale = own != 0.f ? scale * std::abs(r.size.y / own) : scale;
        for (const auto& c : object.Components()) {
            if (!c->enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c.get()))
                DrawImage(*image, pixels, elementScale);
            else if (const auto* text = dynamic_cast<const Text*>(c.get()))
                DrawText(*text, pixels, elementScale);
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) DrawUiTree(object.GetChild(i), canvas, scale);
}

void GlDevice::RenderUi(World& world) {
    const vec2 size = surface_.Size();
    glBindFramebuffer(GL_FRAMEBUFFER, surface_.Framebuffer());
    glViewport(0, 0, int(size.x), int(size.y));
    uiTexture_ = 0;
    for (int i = 0; i < world.RootCount(); ++i) {
        Object& root = world.GetRoot(i);
        if (!root.ActiveInHierarchy()) continue;
        // Canvases that are not roots are not started here: DrawUiTree walks through their objects
        // as part of the tree above them.
        for (Canvas* canvas : root.GetComponentsInChildren<Canvas>())
            if (canvas->IsRoot() && canvas->IsActiveAndEnabled())
                DrawUiTree(canvas->object(), *canvas, canvas->ScaleFactor());
    }
    // The last batch has no later change of texture to send it out.
    FlushUi();
}

}  // namespace engine
