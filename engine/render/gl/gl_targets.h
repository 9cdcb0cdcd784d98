#pragma once
// The pictures a frame is drawn through: the camera picture (colour and a depth texture), two
// scratch pictures for image passes, all of the screen's size, and the screen itself. Each is
// named to the rest of the engine by a RenderTexture.

#include "engine/render/gl/gl.h"
#include "engine/render/gl/gl_surface.h"
#include "engine/render/texture.h"

namespace engine {

class GlTargets {
  public:
    explicit GlTargets(GlSurface& surface);
    ~GlTargets();
    GlTargets(const GlTargets&) = delete;
    GlTargets& operator=(const GlTargets&) = delete;

    // Follows the surface's size; throws std::runtime_error when a picture cannot be made.
    void Fit();

    RenderTexture& Camera() { return camera_; }
    RenderTexture& Scratch(int index) { return index % 2 ? scratchB_ : scratchA_; }
    RenderTexture& Screen() { return screen_; }

    // Binds texture's framebuffer with its whole viewport; throws std::invalid_argument for a
    // picture that is not one of these.
    void Bind(const RenderTexture& texture);
    bool IsCamera(const RenderTexture& texture) const { return &texture == &camera_; }
    // The colour of a picture to sample, 0 for the screen or another device's picture.
    GLuint ColorOf(const RenderTexture& texture) const;
    GLuint CameraDepth() const { return cameraPicture_.depth; }

  private:
    struct Picture {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    static void Make(Picture& p, int w, int h, bool depth);
    const Picture* PictureOf(const RenderTexture& texture) const;

    GlSurface& surface_;
    Picture cameraPicture_, scratch0_, scratch1_;
    RenderTexture camera_{"camera", 0, 0};
    RenderTexture scratchA_{"scratch0", 0, 0};
    RenderTexture scratchB_{"scratch1", 0, 0};
    RenderTexture screen_{"screen", 0, 0};
    RenderTexture cameraDepth_{"_CameraDepthTexture", 0, 0, Texture::Kind::Depth};
};

}  // namespace engine
