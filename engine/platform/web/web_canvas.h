#pragma once
// The page's canvas with a WebGL2 context (OpenGL ES 3.0 to the renderer). Its drawing buffer
// follows the canvas's size on the page times the device pixel ratio, capped so that a dense phone
// screen keeps its frame rate.

#include "engine/render/gl/gl_surface.h"

#include <emscripten/html5.h>

#include <memory>
#include <string>

namespace engine {

class WebCanvas : public GlSurface {
  public:
    static constexpr double kMaxPixelRatio = 2.0;

    // Null, with the reason in *why, when the browser gives no WebGL2 context.
    static std::unique_ptr<WebCanvas> Open(const std::string& selector, std::string* why);
    ~WebCanvas() override;

    vec2 Size() const override;
    uint32_t Framebuffer() const override { return 0; }
    // The browser shows the drawing buffer when the animation frame ends.
    void Present() override {}

    // Sizes the drawing buffer to the canvas's page size (after a rotation or a resize); true when
    // it changed.
    bool Refit();
    // Drawing-buffer pixels per CSS pixel.
    double PixelRatio() const { return pixelRatio_; }
    const std::string& Selector() const { return selector_; }

  private:
    WebCanvas() = default;
    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    double pixelRatio_ = 1.0;
};

}  // namespace engine
