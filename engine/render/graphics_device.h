#pragma once
// What draws a frame: the GL device (window or offscreen) or the null device of headless runs.
// RenderSystem gathers the scene each frame into draw lists and hands them over; devices know
// no components and keep their own caches.

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <cstdint>

namespace engine {

class Screen;

struct RenderStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    int batches = 0;       // instanced groups among the draw calls
    int instances = 0;     // objects drawn through instancing
    int stateChanges = 0;  // shader or material switches
};

class GraphicsDevice {
  public:
    virtual ~GraphicsDevice() = default;

    // The picture size in pixels for this frame (the window's drawable, or the offscreen size).
    virtual vec2 ScreenSize() const = 0;
    // Whether it draws at all: the render system gathers no draw lists for one that does not.
    virtual bool DrawsPictures() const { return true; }
    virtual void BeginFrame() = 0;
    // Draws one camera's view of the scene into destination: the camera target, or the screen
    // when no image pass reads the picture.
    virtual void DrawScene(const SceneDrawList& scene, RenderTexture& destination) = 0;
    // Fills the camera target with a colour (a frame without a camera).
    virtual void ClearCameraTarget(vec4 color) = 0;
    // The picture a camera rendered into, and a spare of the same size for image passes.
    virtual RenderTexture& CameraTarget() = 0;
    virtual RenderTexture& ScratchTarget(int index) = 0;
    // The screen (or the offscreen picture) as a destination.
    virtual RenderTexture& ScreenTarget() = 0;
    virtual void Blit(RenderTexture& source, RenderTexture& destination,
                      const Material* material) = 0;
    // Draws the UI over the picture on the screen.
    virtual void DrawUi(const UiDrawList& ui) = 0;
    virtual void EndFrame() = 0;

    const RenderStats& Stats() const { return stats_; }

    // The device drawing the current frame on this thread (for Graphics::Blit), or null. Set by
    // the render system for the frame it draws only, so interleaved worlds never see another's.
    static GraphicsDevice* Current();
    static void SetCurrent(GraphicsDevice* device);

  protected:
    RenderStats stats_;
};

// Draws nothing; image passes still run (so their logic behaves as in a window) with blits that
// do nothing. Its picture is the size of the screen it is given, which must outlive it.
class NullGraphicsDevice : public GraphicsDevice {
  public:
    explicit NullGraphicsDevice(const Screen& screen) : screen_(screen) {}
    vec2 ScreenSize() const override;
    bool DrawsPictures() const override { return false; }
    void BeginFrame() override { stats_ = {}; }
    void DrawScene(const SceneDrawList&, RenderTexture&) override {}
    void ClearCameraTarget(vec4) override {}
    RenderTexture& CameraTarget() override { return camera_; }
    RenderTexture& ScratchTarget(int index) override { return index % 2 ? scratchB_ : scratchA_; }
    RenderTexture& ScreenTarget() override { return screenTarget_; }
    void Blit(RenderTexture&, RenderTexture&, const Material*) override { ++stats_.drawCalls; }
    void DrawUi(const UiDrawList&) override {}
    void EndFrame() override {}

  private:
    RenderTexture camera_{"camera", 0, 0};
    RenderTexture scratchA_{"scratch0", 0, 0};
    RenderTexture scratchB_{"scratch1", 0, 0};
    RenderTexture screenTarget_{"screen", 0, 0};
    const Screen& screen_;
};

}  // namespace engine
