/*
 * Turns browser touch and mouse callbacks into one stream of press, move and release events for
 * Input. The static callbacks forward to HandleTouch and HandleMouse, which decide whether an
 * event belongs to the pointer; ToScreen converts its place, and Push stamps it with a frame and
 * queues it. finger_ and mouseDown_ record who holds the pointer, and at most one is set: a finger
 * is refused while the button is down, and mouse events are dropped while a finger is down.
 */
#include "engine/platform/web/web_pointer.h"

#include "engine/input/input.h"
#include "engine/platform/web/web_canvas.h"

#include <algorithm>

namespace engine {

WebPointer::WebPointer(WebCanvas& canvas, Input& input, std::function<int()> lastFrame,
                       std::function<void()> onGesture)
    : canvas_(canvas),
      input_(input),
      lastFrame_(std::move(lastFrame)),
      onGesture_(std::move(onGesture)) {
    const char* target = canvas_.Selector().c_str();
    emscripten_set_touchstart_callback(target, this, true, OnTouch);
    emscripten_set_touchmove_callback(target, this, true, OnTouch);
    emscripten_set_touchend_callback(target, this, true, OnTouch);
    emscripten_set_touchcancel_callback(target, this, true, OnTouch);
    emscripten_set_mousedown_callback(target, this, true, OnMouse);
    emscripten_set_mousemove_callback(target, this, true, OnMouse);
    // A button released off the canvas still ends the drag.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
}

WebPointer::~WebPointer() {
    const char* target = canvas_.Selector().c_str();
    emscripten_set_touchstart_callback(target, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, true, nullptr);
    emscripten_set_touchend_callback(target, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
}

EM_BOOL WebPointer::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    static_cast<WebPointer*>(self)->HandleTouch(type, *event);
    return EM_TRUE;
}

EM_BOOL WebPointer::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    static_cast<WebPointer*>(self)->HandleMouse(type, *event);
    // Releases are watched on the whole window, so they are not consumed: returning true would
    // suppress the browser's default action elsewhere on the page.
    return type != EMSCRIPTEN_EVENT_MOUSEUP;
}

void WebPointer::HandleTouch(int type, const EmscriptenTouchEvent& event) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event.touches[i];
        // The list also carries fingers that are merely still down; only the changed ones caused
        // this event.
        if (!touch.isChanged) continue;
        const vec2 p = ToScreen(touch.targetX, touch.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (finger_ >= 0 || mouseDown_) continue;  // one pointer: the first finger
            finger_ = touch.identifier;
            Push(PointerEvent::Press, p);
        } else if (touch.identifier == finger_) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                Push(PointerEvent::Move, p);
            } else {
                // Touch end and touch cancel both come here, so a touch the browser takes away
                // still releases the pointer.
                finger_ = -1;
                Push(PointerEvent::Release, p);
            }
        }
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND && onGesture_) onGesture_();
}

void WebPointer::HandleMouse(int type, const EmscriptenMouseEvent& event) {
    if (finger_ >= 0) return;
    const vec2 p = ToScreen(event.targetX, event.targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event.button != 0 || mouseDown_) return;
            mouseDown_ = true;
            Push(PointerEvent::Press, p);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            Push(PointerEvent::Move, p);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event.button != 0 || !mouseDown_) return;
            mouseDown_ = false;
            // This callback is registered on the window, so p is measured from the window's
            // corner, not the canvas's. The last position pushed is used instead.
            Push(PointerEvent::Release, last_);
            if (onGesture_) onGesture_();
            break;
        default:
            break;
    }
}

void WebPointer::Cancel() {
    if (finger_ < 0 && !mouseDown_) return;
    finger_ = -1;
    mouseDown_ = false;
    Push(PointerEvent::Release, last_);
}

vec2 WebPointer::ToScreen(long cssX, long cssY) const {
    const float ratio = float(canvas_.PixelRatio());
    // The y axis flips: with a buffer 1600 pixels high and a ratio of 2, CSS y 100 becomes 1600 -
    // 200 = 1400.
    return {float(cssX) * ratio, canvas_.Size().y - float(cssY) * ratio};
}

void WebPointer::Push(int kind, vec2 position) {
    last_ = position;
    // Events take effect in the next frame at the earliest and never before an event already
    // queued. If frame 10 was stepped last, a press gets 11; a release before the next step also
    // starts at 11 and is raised to 12. A second press in the same gap then gets 12 from
    // lastEventFrame_, and its release 13.
    int frame = std::max(lastFrame_() + 1, lastEventFrame_);
    if (kind == PointerEvent::Release) frame = std::max(frame, pressFrame_ + 1);
    if (kind == PointerEvent::Press) pressFrame_ = frame;
    lastEventFrame_ = frame;
    input_.Push({frame, PointerEvent::Kind(kind), position});
}

}  // namespace engine
