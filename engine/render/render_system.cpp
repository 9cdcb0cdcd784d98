#include "engine/render/render_system.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"

namespace engine {

namespace {

// Makes the device current for Graphics::Blit while a frame is drawn.
struct CurrentDevice {
    explicit CurrentDevice(GraphicsDevice& d) { GraphicsDevice::SetCurrent(&d); }
    ~CurrentDevice() { GraphicsDevice::SetCurrent(nullptr); }
};

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<GraphicsDevice> device) : device_(std::move(device)) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::OnComponentAdded(Component& c) {
    if (filed_) scene_.Add(c);
}

void RenderSystem::OnComponentRemoved(Component& c) {
    if (filed_) scene_.Remove(c);
}

void RenderSystem::Run(FramePhase phase, World& world) {
    if (phase != FramePhase::Render) return;
    if (!filed_) {
        scene_.AddAll(world);
        filed_ = true;
    }
    CurrentDevice current(*device_);
    const bool draws = device_->DrawsPictures();
    device_->BeginFrame();
    const std::vector<Camera*>& cameras = scene_.CamerasByDepth();
    for (size_t i = 0; i < cameras.size(); ++i) {
        const std::vector<ImageEffect*>& effects = scene_.EffectsOf(*cameras[i]);
        const bool last = i + 1 == cameras.size();
        RenderTexture& destination =
            last && effects.empty() ? device_->ScreenTarget() : device_->CameraTarget();
        if (draws) scene_.GatherScene(*cameras[i], sceneList_);
        device_->DrawScene(sceneList_, destination);
        if (!effects.empty()) RunImageEffects(effects, last);
    }
    if (cameras.empty()) {
        device_->ClearCameraTarget(scene_.HorizonColor());
        device_->Blit(device_->CameraTarget(), device_->ScreenTarget(), nullptr);
    }
    if (draws) scene_.GatherUi(uiList_);
    device_->DrawUi(uiList_);
    device_->EndFrame();
}

// Each pass reads the picture so far and writes the next one; the last pass writes the screen
// (when this is the last camera), so a picture is copied at most once more than it has passes.
void RenderSystem::RunImageEffects(const std::vector<ImageEffect*>& effects, bool last) {
    RenderTexture* source = &device_->CameraTarget();
    for (size_t i = 0; i < effects.size(); ++i) {
        const bool final = i + 1 == effects.size();
        RenderTexture& destination = final && last ? device_->ScreenTarget()
                                     : final       ? device_->CameraTarget()
                                                   : device_->ScratchTarget(int(i));
        if (&destination == source) {
            // The last pass of an earlier camera writes back into the camera picture: go
            // through a scratch picture so no pass reads what it writes.
            RenderTexture& scratch = device_->ScratchTarget(int(i));
            device_->Blit(*source, scratch, nullptr);
            source = &scratch;
        }
        Guarded(effects[i], "OnRenderImage",
                [&] { effects[i]->OnRenderImage(*source, destination); });
        source = &destination;
    }
    if (last && source != &device_->ScreenTarget())
        device_->Blit(*source, device_->ScreenTarget(), nullptr);
}

}  // namespace engine
