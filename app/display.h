#pragma once
// Where a run shows its frames: a window or an offscreen picture (screenshots); headless runs
// have none. The GL device draws into it through a RenderSystem. The shell makes its size the
// world's screen size before any scene reads it; a window keeps the screen up to date through
// its resizes.

#include "engine/core/math.h"

#include <filesystem>
#include <string>

namespace engine {
class World;
class Input;
class Screen;
}  // namespace engine

namespace app {

class Display {
  public:
    virtual ~Display() = default;

    // Adds the renderer to the world; the display must outlive it. False, with the reason in
    // *why, when a shader does not compile.
    virtual bool AttachRenderer(engine::World& world, std::string* why) = 0;
    // Hands window events to input and resizes to screen; false once the window was closed
    // (always true offscreen).
    virtual bool PumpEvents(engine::Input& input, engine::Screen& screen) = 0;
    virtual bool IsWindow() const = 0;
    // False while the window has lost the focus or is minimised.
    virtual bool HasFocus() const = 0;
    virtual engine::vec2 Size() const = 0;
    // The last frame drawn, as a PNG; false with the reason in *why.
    virtual bool WriteScreenshot(const std::filesystem::path& file, std::string* why) const = 0;
};

}  // namespace app
