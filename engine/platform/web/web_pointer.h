#pragma once
// Touches and the mouse on the canvas as the pointer, the way the desktop window hands them over:
// the first finger down is the pointer until it lifts, further fingers are ignored, and a touch
// never also arrives as the mouse events browsers make from it (the touch handlers swallow them,
// which also keeps the page from scrolling or zooming).

#include "engine/core/math.h"

#include <emscripten/html5.h>

#include <functional>

namespace engine {

class Input;
class WebCanvas;

class WebPointer {
  public:
    // The canvas and the input the events go to must outlive the pointer. lastFrame gives the
    // number of the frame stepped last. onGesture runs inside each touch end and mouse release:
    // the moments a browser lets a page start its sound.
    WebPointer(WebCanvas& canvas, Input& input, std::function<int()> lastFrame,
               std::function<void()> onGesture);
    ~WebPointer();
    WebPointer(const WebPointer&) = delete;
    WebPointer& operator=(const WebPointer&) = delete;

    // The pointer lifts where it was (the page went away under a held finger).
    void Cancel();

  private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    void HandleTouch(int type, const EmscriptenTouchEvent& event);
    void HandleMouse(int type, const EmscriptenMouseEvent& event);
    // Element coordinates in CSS pixels to drawing-buffer pixels from the bottom left.
    vec2 ToScreen(long cssX, long cssY) const;
    void Push(int kind, vec2 position);

    WebCanvas& canvas_;
    Input& input_;
    std::function<int()> lastFrame_;
    std::function<void()> onGesture_;
    // Frames the events take effect in: a tap quicker than a frame still presses in one frame
    // and releases in the next, as buttons and drags expect.
    int pressFrame_ = 0;
    int lastEventFrame_ = 0;
    long finger_ = -1;  // the touch that is the pointer, -1 while none is down
    bool mouseDown_ = false;
    vec2 last_{0.f};
};

}  // namespace engine
