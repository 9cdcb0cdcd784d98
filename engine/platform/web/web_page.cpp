/*
 * Registers browser callbacks for visibility, focus loss, resizing and rotation, and turns them
 * into three optional handlers. Each registration passes this as user data, and the static
 * callbacks cast it back to reach handlers_, so the object must stay at one address while
 * registered. Blur shares hidden with the visibility event, and rotation shares resized with the
 * resize event.
 */
#include "engine/platform/web/web_page.h"

namespace engine {

WebPage::WebPage(Handlers handlers) : handlers_(std::move(handlers)) {
    emscripten_set_visibilitychange_callback(this, false, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnBlur);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnResize);
    // Browsers without orientation events report rotations as resizes.
    emscripten_set_orientationchange_callback(this, false, OnOrientation);
}

WebPage::~WebPage() {
    // A null callback removes the registration; left in place, it would be called with a destroyed
    // object.
    emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    emscripten_set_orientationchange_callback(nullptr, false, nullptr);
}

EM_BOOL WebPage::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    const Handlers& h = static_cast<WebPage*>(self)->handlers_;
    const auto& handler = event->hidden ? h.hidden : h.shown;
    if (handler) handler();
    return EM_FALSE;
}

EM_BOOL WebPage::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    const Handlers& h = static_cast<WebPage*>(self)->handlers_;
    // Blur and the visibility change can both report one departure, so hidden must cope with
    // running twice in a row.
    if (h.hidden) h.hidden();
    return EM_FALSE;
}

EM_BOOL WebPage::OnResize(int, const EmscriptenUiEvent*, void* self) {
    const Handlers& h = static_cast<WebPage*>(self)->handlers_;
    if (h.resized) h.resized();
    return EM_FALSE;
}

EM_BOOL WebPage::OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* self) {
    const Handlers& h = static_cast<WebPage*>(self)->handlers_;
    if (h.resized) h.resized();
    return EM_FALSE;
}

}  // namespace engine
