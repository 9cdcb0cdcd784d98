#pragma once
// Draws the frame in FramePhase::Render: every enabled camera by increasing depth, each followed
// by the image passes on its object, the last camera's picture to the screen, then the UI. A
// last camera without passes draws straight into the screen: no copy of a whole picture.
// Without a camera the screen shows the environment's horizon colour and the UI.
//
// The system files the world's drawable components as they come and go (RenderScene), gathers
// each camera's view and the UI into draw lists it keeps from frame to frame, and hands those to
// the device. A device that draws nothing (headless) is handed none: only the image passes run.

#include "engine/core/system.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image_effect.h"
#include "engine/render/render_scene.h"

#include <memory>
#include <vector>

namespace engine {

class RenderSystem : public System {
  public:
    // The system draws through device and keeps it alive.
    explicit RenderSystem(std::unique_ptr<GraphicsDevice> device);
    ~RenderSystem() override;

    void Run(FramePhase phase, World& world) override;
    void OnComponentAdded(Component& c) override;
    void OnComponentRemoved(Component& c) override;

    GraphicsDevice& Device() { return *device_; }
    // Stats of the last frame drawn.
    const RenderStats& Stats() const { return device_->Stats(); }

  private:
    void RunImageEffects(const std::vector<ImageEffect*>& effects, bool last);
    std::unique_ptr<GraphicsDevice> device_;
    RenderScene scene_;
    bool filed_ = false;  // whether what the world held before the first frame is filed
    SceneDrawList sceneList_;
    UiDrawList uiList_;
};

}  // namespace engine
