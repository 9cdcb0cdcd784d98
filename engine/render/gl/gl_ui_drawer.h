#pragma once
// Draws the UI draw list over the screen: images and texts batched while they share a texture
// (a sprite, the font, or none for plain rounded rectangles), an image with a material of its
// own shader (a fade cover) on its own. Text is laid out here: the text's own line breaks, then
// words wrapped at the rectangle's width.

#include "engine/render/draw_list.h"
#include "engine/render/gl/font_atlas.h"
#include "engine/render/gl/gl.h"

#include <string_view>
#include <vector>

namespace engine {

class AssetRoot;
class GlProgram;
class GlState;
class Shader;

class GlUiDrawer {
  public:
    // The font is read below assets.
    GlUiDrawer(GlState& state, const AssetRoot& assets);
    ~GlUiDrawer();
    GlUiDrawer(const GlUiDrawer&) = delete;
    GlUiDrawer& operator=(const GlUiDrawer&) = delete;

    // Into the bound framebuffer of the given size in pixels.
    void Draw(const UiDrawList& ui, vec2 screenSize);

  private:
    struct Vertex {
        float x, y;
        float localX, localY, halfW, halfH;
        float r, g, b, a;
        float u, v;
        float radius, mode, pad0, pad1;
        float fillMethod, fillAmount, pad2, pad3;
    };
    struct Quad {
        vec2 min, max, uvMin, uvMax;
        vec4 color;
        vec2 rectCenter, rectHalf;
        float radius, mode, fillMethod, fillAmount;
    };
    void DrawImage(const UiElement& image);
    void DrawText(const UiElement& text);
    void Push(const Quad& q);
    void UseTexture(GLuint texture);
    // Draws what is batched with program, in use.
    void Flush(GlProgram& program);
    void Flush();
    const FontAtlas* Font();

    GlState& state_;
    const AssetRoot& assets_;
    vec2 screenSize_{0.f};
    std::vector<Vertex> vertices_;  // the batch, kept from frame to frame
    GLuint texture_ = 0;
    GLuint vao_ = 0, buffer_ = 0;
    FontAtlas font_;
    bool fontTried_ = false;
    GLuint fontTexture_ = 0;
};

}  // namespace engine
