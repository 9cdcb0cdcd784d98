/*
 * Puts an SDL window or an EGL offscreen context behind one display interface. Each factory opens
 * one of the two, stores it in its owning pointer and aims surface_ at it; the renderer, the size
 * and the screenshots then go through surface_ without asking which kind it is. Where the kind
 * matters, a null window_ means offscreen.
 */
#include "app/desktop/gl_display.h"

#include "engine/backend/gl/egl_offscreen.h"
#include "engine/backend/gl/sdl_window.h"
#include "engine/core/world.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/image_file.h"
#include "engine/render/render_system.h"

namespace app {

std::unique_ptr<Display> GlDisplay::OpenWindow(int width, int height, std::string* why) {
    auto window = engine::SdlWindow::Open("Immune Run", width, height, why);
    if (!window) return nullptr;
    // The constructor is private, which std::make_unique cannot call, hence the plain new.
    std::unique_ptr<GlDisplay> d(new GlDisplay());
    d->window_ = std::move(window);
    d->surface_ = d->window_.get();
    return d;
}

std::unique_ptr<Display> GlDisplay::OpenOffscreen(int width, int height, std::string* why) {
    auto offscreen = engine::EglOffscreen::Open(width, height, why);
    if (!offscreen) return nullptr;
    std::unique_ptr<GlDisplay> d(new GlDisplay());
    d->offscreen_ = std::move(offscreen);
    d->surface_ = d->offscreen_.get();
    return d;
}

// Defaulted here, not in the header, because deleting the window and the offscreen context needs
// their complete types.
GlDisplay::~GlDisplay() = default;

bool GlDisplay::AttachRenderer(engine::World& world, std::string* why) {
    try {
        world.AddSystem<engine::RenderSystem>(
            std::make_unique<engine::GlDevice>(*surface_, world.assetRoot()));
    } catch (const std::exception& e) {
        // An exception from building the device or the render system ends here as a false return
        // with its text; why may be null.
        if (why) *why = e.what();
        return false;
    }
    return true;
}

bool GlDisplay::PumpEvents(engine::Input& input, engine::Screen& screen) {
    // Offscreen, the left side is already true, so the null window_ is never dereferenced.
    return !window_ || window_->PumpEvents(input, screen);
}

bool GlDisplay::HasFocus() const {
    return !window_ || window_->Focused();
}

engine::vec2 GlDisplay::Size() const {
    return surface_->Size();
}

bool GlDisplay::WriteScreenshot(const std::filesystem::path& file, std::string* why) const {
    try {
        const engine::vec2 size = surface_->Size();
        engine::WritePng(file, int(size.x), int(size.y), surface_->ReadPixels());
        return true;
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return false;
    }
}

}  // namespace app
