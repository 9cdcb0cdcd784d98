/*
 * Forwards blits to the current graphics device; while none is set, the call does nothing.
 */
#include "engine/render/image_effect.h"

#include "engine/render/graphics_device.h"

namespace engine {

void Graphics::Blit(RenderTexture& source, RenderTexture& destination, const Material* material) {
    if (GraphicsDevice* device = GraphicsDevice::Current())
        device->Blit(source, destination, material);
}

}  // namespace engine
