/*
 * Opens an SDL window with an OpenGL ES 3 context and turns SDL's events into the engine's input.
 * Open rules out a missing display before it starts SDL, and each later failure takes down what
 * was set up so far and reports the reason. PumpEvents drains the queue, reducing mouse and touch
 * to one pointer whose state lives in finger_ and mouseDown_ between calls. Positions reach the
 * input in drawable pixels from the bottom left, the same pixels Size reports.
 */
#include "engine/backend/gl/sdl_window.h"

#include "engine/backend/quiet_stderr.h"
#include "engine/core/log.h"
#include "engine/display/screen.h"
#include "engine/input/input.h"
#include "engine/render/gl/gl.h"

#include <SDL.h>

#include <optional>

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height,
                                           std::string* why) {
    auto fail = [&](std::string reason) -> std::unique_ptr<SdlWindow> {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    // Drivers asked for a display that is not there print their own complaints.
    auto set = [](const char* name) {
        // A variable that is set but empty counts as not set.
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    if (!set("SDL_VIDEODRIVER")) {
        const bool x11 = set("DISPLAY"), wayland = set("WAYLAND_DISPLAY");
        if (!x11 && !wayland) return fail("neither DISPLAY nor WAYLAND_DISPLAY is set");
        if (!wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    // EGL reports a broken GL driver as an error; GLX raises an X error, and Xlib's answer to
    // that is to end the process.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // A mouse must not also arrive as a finger. Fingers do still produce mouse events, which
    // PumpEvents skips by their SDL_TOUCH_MOUSEID mark.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(SDL_GetError());
    // Without a display SDL falls back to drivers that show nothing; only asked for by name do
    // they count as a window.
    const std::string driver = SDL_GetCurrentVideoDriver();
    const bool asked = set("SDL_VIDEODRIVER") && driver == SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !asked) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("SDL found only its " + driver + " video driver");
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The driver's loader prints its own complaints; the reason SDL gives is the game's line.
    std::optional<QuietStderr> quiet(std::in_place);
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        // The text is copied first, because the clean-up calls may replace SDL's last error.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(reason);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::string reason = std::string("no OpenGL ES 3 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(reason);
    }
    // Ends the quiet as soon as the context exists, so that later messages on stderr are seen
    // again.
    quiet.reset();
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);  // may fail under Xvfb; harmless
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = window;
    w->context_ = context;
    return w;
}

// Undoes Open in reverse: the context belongs to the window, and the window to the video
// subsystem.
SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Measured in pixels, which on a high-density display can be more than the window's size in
// points.
vec2 SdlWindow::Size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(window_);
    // What the start-up is timed to (bench/first_frame.py).
    if (!presented_) LogInfo("first frame drawn");
    presented_ = true;
}

// Window coordinates (from the top left, in window points) to screen pixels from the bottom left.
vec2 SdlWindow::ToScreen(float windowX, float windowY) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const vec2 drawable = Size();
    // With an 800x600 window on a 1600x1200 drawable, a click at (100, 50) becomes (200, 1100). A
    // window size of 0 falls back to a scale of 1 rather than dividing by it.
    const float sx = ww > 0 ? drawable.x / float(ww) : 1.f,
                sy = wh > 0 ? drawable.y / float(wh) : 1.f;
    return {windowX * sx, drawable.y - windowY * sy};
}

// Returns false once a quit event was seen, but still handles the rest of the queue first.
bool SdlWindow::PumpEvents(Input& input, Screen& screen) {
    bool open = true;
    SDL_Event e;
    auto push = [&](PointerEvent::Kind kind, vec2 p) { input.Push({0, kind, p}); };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Asks for the drawable size instead of using the event's numbers, which
                        // are in window points.
                        screen.SetSize(Size());
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        // Losing focus, minimising and hiding can come together for one action;
                        // focused_ lets only the first of them reach the input until focus is
                        // gained again.
                        if (focused_) input.PushFocusLost();
                        focused_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (focused_) input.PushFocusLost();
                focused_ = false;
                break;
            case SDL_KEYDOWN:
                // Holding the key down sends repeats, which are skipped so that one press goes
                // back one step.
                if (!e.key.repeat &&
                    (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    input.PushBack();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // While a finger is down the mouse is ignored, so the two cannot both press.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                    finger_ >= 0)
                    break;
                mouseDown_ = true;
                push(PointerEvent::Press, ToScreen(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ >= 0) break;
                push(PointerEvent::Move, ToScreen(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                // Only a press that was passed on gets a release. One ignored because of a finger
                // left mouseDown_ false and ends here.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                    !mouseDown_)
                    break;
                mouseDown_ = false;
                push(PointerEvent::Release, ToScreen(float(e.button.x), float(e.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                const vec2 size = Size();
                // SDL gives finger positions as fractions from the top left: (0.25, 0.1) on a
                // 1600x1200 drawable is (400, 1080).
                const vec2 p{e.tfinger.x * size.x, (1.f - e.tfinger.y) * size.y};
                const int64_t id = int64_t(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) {
                    if (finger_ >= 0 || mouseDown_) break;  // one pointer: the first finger
                    finger_ = id;
                    push(PointerEvent::Press, p);
                } else if (id == finger_) {
                    if (e.type == SDL_FINGERUP) {
                        // -1 marks that no finger is followed, which lets the mouse or a new
                        // finger press again.
                        finger_ = -1;
                        push(PointerEvent::Release, p);
                    } else {
                        push(PointerEvent::Move, p);
                    }
                }
                break;
            }
            default:
                break;
        }
    }
    return open;
}

}  // namespace engine
