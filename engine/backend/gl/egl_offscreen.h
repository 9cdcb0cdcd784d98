#pragma once
// Rendering without any display: an OpenGL ES 3 context on Mesa's surfaceless EGL platform,
// drawing into a framebuffer object of a fixed size. Screenshots and rendering tests use it.

#include "engine/render/gl/gl_surface.h"

#include <memory>
#include <string>

namespace engine {

class EglOffscreen : public GlSurface {
  public:
    // Null, with the reason in *why, when no such context can be made here. The shell makes
    // Size() its world's screen size.
    static std::unique_ptr<EglOffscreen> Open(int width, int height, std::string* why);
    ~EglOffscreen() override;

    vec2 Size() const override { return {float(width_), float(height_)}; }
    uint32_t Framebuffer() const override { return fbo_; }
    void Present() override;

  private:
    EglOffscreen() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
