#pragma once
// Every texture the device makes from pixels goes through here: image files, sprites, pixels
// made on the CPU and the font's coverage. Edges clamp; filtering is linear.

#include "engine/render/gl/gl.h"
#include "engine/render/mip_chain.h"

#include <cstdint>
#include <vector>

namespace engine {

struct TexturePixels {
    int width = 0, height = 0;
    const uint8_t* data = nullptr;
    // GL_RGBA (four bytes a pixel) or GL_RED (one, coverage).
    GLenum format = GL_RGBA;
    // Rows from the top (files, the font) are turned to GL's bottom-up order while uploading.
    bool topDown = false;
    // Mipmapped for pictures drawn smaller than they are (sprites, masks), RGBA only: the levels
    // given, made beforehand by MakeMipChain from the same rows, or else made here.
    bool mipmaps = false;
    const std::vector<MipLevel>* mipLevels = nullptr;
};

// A new texture holding the pixels; the caller owns it.
GLuint UploadTexture(const TexturePixels& pixels);

}  // namespace engine
