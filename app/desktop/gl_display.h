#pragma once
// The display on SDL and EGL: a window, or an offscreen picture on Mesa's surfaceless platform.

#include "app/display.h"

#include <memory>

namespace engine {
class GlSurface;
class SdlWindow;
class EglOffscreen;
}  // namespace engine

namespace app {

class GlDisplay : public Display {
  public:
    static std::unique_ptr<Display> OpenWindow(int width, int height, std::string* why);
    static std::unique_ptr<Display> OpenOffscreen(int width, int height, std::string* why);
    ~GlDisplay() override;

    bool AttachRenderer(engine::World& world, std::string* why) override;
    bool PumpEvents(engine::Input& input, engine::Screen& screen) override;
    bool IsWindow() const override { return window_ != nullptr; }
    bool HasFocus() const override;
    engine::vec2 Size() const override;
    bool WriteScreenshot(const std::filesystem::path& file, std::string* why) const override;

  private:
    GlDisplay() = default;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::EglOffscreen> offscreen_;
    engine::GlSurface* surface_ = nullptr;
};

}  // namespace app
