/*
 * Opens a window or an offscreen context and lets the rest of the program draw, measure and take
 * screenshots through the surface_ pointer they share. The factories return null when opening
 * fails, so a display that exists has a surface. Events and focus concern the window alone, and
 * offscreen both questions are answered with true.
 */
#include "app/display.h"

#include "engine/backend/gl/egl_offscreen.h"
#include "engine/backend/gl/sdl_window.h"
#include "engine/core/world.h"
#include "engine/display/screen.h"
#include "engine/input/input.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/image_file.h"
#include "engine/render/render_system.h"

namespace app {

std::unique_ptr<Display> Display::OpenWindow(int width, int height, std::string* why) {
    auto window = engine::SdlWindow::Open("Immune Run", width, height, why);
    if (!window) return nullptr;
    std::unique_ptr<Display> d(new Display());
    d->window_ = std::move(window);
    // Taken from the member after the move, since the local pointer is null by then. It borrows
    // what window_ owns.
    d->surface_ = d->window_.get();
    return d;
}

std::unique_ptr<Display> Display::OpenOffscreen(int width, int height, std::string* why) {
    auto offscreen = engine::EglOffscreen::Open(width, height, why);
    if (!offscreen) return nullptr;
    std::unique_ptr<Display> d(new Display());
    d->offscreen_ = std::move(offscreen);
    d->surface_ = d->offscreen_.get();
    return d;
}

Display::~Display() = default;

bool Display::AttachRenderer(engine::World& world, std::string* why) {
    try {
        // The device gets a reference to the surface this display owns, so the surface has to
        // exist before this call.
        world.AddSystem<engine::RenderSystem>(std::make_unique<engine::GlDevice>(*surface_));
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return false;
    }
    return true;
}

bool Display::PumpEvents(engine::Input& input) {
    // Resizes go to the one shared Screen instance, whichever world is running.
    return !window_ || window_->PumpEvents(input, engine::Screen::Instance());
}

bool Display::HasFocus() const {
    return !window_ || window_->Focused();
}

engine::vec2 Display::Size() const {
    return surface_->Size();
}

bool Display::WriteScreenshot(const std::filesystem::path& file, std::string* why) const {
    try {
        const engine::vec2 size = surface_->Size();
        // The size comes as floats and is cut to whole pixels for the PNG. A throw while reading
        // or writing becomes false, with the message in why if given.
        engine::WritePng(file, int(size.x), int(size.y), surface_->ReadPixels());
        return true;
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return false;
    }
}

}  // namespace app
