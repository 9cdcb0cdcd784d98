/*
 * Opens a WebGL2 context on the page's canvas and keeps its drawing buffer matched to the canvas's
 * page size. Open creates the context, makes it current and calls Refit, which measures the canvas
 * and resizes the buffer only when needed. The object owns the context until its destructor
 * destroys it.
 */
#include "engine/platform/web/web_canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, std::string* why) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.antialias = false;
    // Tests read the picture back after the frame.
    attributes.preserveDrawingBuffer = true;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        if (why) *why = "this browser gives no WebGL2 context";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->selector_ = selector;
    canvas->context_ = context;
    canvas->Refit();
    return canvas;
}

WebCanvas::~WebCanvas() {
    emscripten_webgl_destroy_context(context_);
}

vec2 WebCanvas::Size() const {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(selector_.c_str(), &width, &height);
    return {float(width), float(height)};
}

bool WebCanvas::Refit() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    pixelRatio_ = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    // A canvas of 390 by 844 CSS pixels at ratio 3 is clamped to 2 and gets 780 by 1688. A
    // collapsed canvas still gets one pixel each way.
    const int width = std::max(1, int(std::lround(cssWidth * pixelRatio_)));
    const int height = std::max(1, int(std::lround(cssHeight * pixelRatio_)));
    const vec2 before = Size();
    // Setting a canvas's size clears its picture, even when the values are the same, so an
    // unchanged size returns early.
    if (int(before.x) == width && int(before.y) == height) return false;
    emscripten_set_canvas_element_size(selector_.c_str(), width, height);
    return true;
}

}  // namespace engine
