#pragma once
// A resizable window with an OpenGL ES 3 context (SDL2), and its events: mouse and fingers as
// the pointer (each touch once: SDL's mouse events made from touches and touch events made from
// the mouse are skipped), Escape and the Android back key as the back action, resizes as the
// screen size, the loss of focus or minimising as the focus lost.

#include "engine/render/gl/gl_surface.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Input;
class Screen;

class SdlWindow : public GlSurface {
  public:
    // Null, with the reason in *why, when there is no display or no GLES 3 context. The shell
    // makes Size() its world's screen size; PumpEvents keeps it so through resizes.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height,
                                           std::string* why);
    ~SdlWindow() override;

    vec2 Size() const override;
    uint32_t Framebuffer() const override { return 0; }
    void Present() override;

    // Hands the waiting events to input and new sizes to screen; false once the window was asked
    // to close.
    bool PumpEvents(Input& input, Screen& screen);
    // False from the loss of focus (or minimising) until the focus comes back.
    bool Focused() const { return focused_; }

  private:
    SdlWindow() = default;
    vec2 ToScreen(float windowX, float windowY) const;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int64_t finger_ = -1;  // the finger that is the pointer, -1 while none is down
    bool mouseDown_ = false;
    bool focused_ = true;
    bool presented_ = false;
};

}  // namespace engine
