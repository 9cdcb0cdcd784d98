#pragma once
// What the page does around the game: hidden (another app, a call, the screen off) and shown
// again, the window losing focus, and rotations and resizes.

#include <emscripten/html5.h>

#include <functional>

namespace engine {

class WebPage {
  public:
    struct Handlers {
        std::function<void()> hidden;   // hidden or the window lost focus
        std::function<void()> shown;    // visible again
        std::function<void()> resized;  // the window's size or orientation changed
    };
    explicit WebPage(Handlers handlers);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

  private:
    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* self);
    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* self);
    static EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* self);

    Handlers handlers_;
};

}  // namespace engine
