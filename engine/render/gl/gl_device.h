#pragma once
// The OpenGL ES 3 device: draws each camera's draw list into a picture of the screen's size
// (colour and a depth texture) or straight into the screen, runs the image passes between
// pictures, and draws the UI over the result. It is put together from parts with one job each:
// the pictures (GlTargets), what lives on the GPU (GlResources), the shared GL state (GlState),
// and the drawers of the scene and of the UI.

#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_scene_drawer.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/gl/gl_surface.h"
#include "engine/render/gl/gl_targets.h"
#include "engine/render/gl/gl_ui_drawer.h"
#include "engine/render/graphics_device.h"

namespace engine {

class GlDevice : public GraphicsDevice {
  public:
    // The surface's context must be current; files are read below assets, which must outlive
    // the device. Throws std::runtime_error when a shader of the build does not compile.
    GlDevice(GlSurface& surface, const AssetRoot& assets);
    ~GlDevice() override;

    vec2 ScreenSize() const override { return surface_.Size(); }
    void BeginFrame() override;
    void DrawScene(const SceneDrawList& scene, RenderTexture& destination) override;
    void ClearCameraTarget(vec4 color) override;
    RenderTexture& CameraTarget() override { return targets_.Camera(); }
    RenderTexture& ScratchTarget(int index) override { return targets_.Scratch(index); }
    RenderTexture& ScreenTarget() override { return targets_.Screen(); }
    void Blit(RenderTexture& source, RenderTexture& destination, const Material* material) override;
    void DrawUi(const UiDrawList& ui) override;
    void EndFrame() override;

    GlSurface& Surface() { return surface_; }

  private:
    GlSurface& surface_;
    GlTargets targets_;
    GlResources resources_;
    GlState state_;
    GlSceneDrawer scene_;
    GlUiDrawer ui_;
    // Whether a camera asked for the scene depth this frame.
    bool depthRequested_ = false;
};

}  // namespace engine
