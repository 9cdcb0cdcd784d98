#pragma once
// Where a run shows its frames: a window, an offscreen picture (screenshots), or nowhere
// (headless). The GL device draws into the window or the picture through a RenderSystem.
// Opening one makes its size the screen's, before any scene reads it; a window keeps the screen
// up to date through its resizes.

#include "engine/core/math.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class World;
class Input;
class GlSurface;
class SdlWindow;
class EglOffscreen;
}  // namespace engine

namespace app {

class Display {
  public:
    // Null, with the reason in *why, when the window cannot open (no display, no GLES 3).
    static std::unique_ptr<Display> OpenWindow(int width, int height, std::string* why);
    // Null, with the reason in *why, when no offscreen context can be made.
    static std::unique_ptr<Display> OpenOffscreen(int width, int height, std::string* why);
    ~Display();

    // Adds the renderer to the world; the display must outlive it. False, with the reason in
    // *why, when a shader does not compile.
    bool AttachRenderer(engine::World& world, std::string* why);
    // Hands window events to input; false once the window was closed (always true offscreen).
    bool PumpEvents(engine::Input& input);
    bool IsWindow() const { return window_ != nullptr; }
    // False while the window has lost the focus or is minimised.
    bool HasFocus() const;
    engine::vec2 Size() const;
    // The last frame drawn, as a PNG; false with the reason in *why.
    bool WriteScreenshot(const std::filesystem::path& file, std::string* why) const;

  private:
    Display() = default;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::EglOffscreen> offscreen_;
    engine::GlSurface* surface_ = nullptr;
};

}  // namespace app
