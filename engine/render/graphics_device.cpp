#include "engine/render/graphics_device.h"

#include "engine/display/screen.h"

namespace engine {

namespace {
// Per thread: worlds that draw on threads of their own each see their own frame's device.
thread_local GraphicsDevice* current = nullptr;
}  // namespace

GraphicsDevice* GraphicsDevice::Current() {
    return current;
}

void GraphicsDevice::SetCurrent(GraphicsDevice* device) {
    current = device;
}

vec2 NullGraphicsDevice::ScreenSize() const {
    return screen_.Size();
}

}  // namespace engine
