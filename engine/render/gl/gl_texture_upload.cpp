/*
 * Turns pixels in memory into a new GL texture, with a mip chain if asked. UploadTexture sets the
 * state and walks the levels; UploadLevel sends one level, turning its rows over when they come
 * from the top down.
 */
#include "engine/render/gl/gl_texture_upload.h"

#include <cstddef>

namespace engine {

namespace {

void UploadLevel(const TexturePixels& pixels, GLint level, int width, int height,
                 const uint8_t* data) {
    const GLint internal = pixels.format == GL_RED ? GL_R8 : GL_RGBA8;
    const size_t row = size_t(width) * (pixels.format == GL_RED ? 1 : 4);
    if (pixels.topDown) {
        // Row by row, last first: no flipped copy of the picture.
        glTexImage2D(GL_TEXTURE_2D, level, internal, width, height, 0, pixels.format,
                     GL_UNSIGNED_BYTE, nullptr);
        // With height 4, source row 0 lands in GL row 3 and source row 3 in GL row 0.
        for (int y = 0; y < height; ++y)
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, height - 1 - y, width, 1, pixels.format,
                            GL_UNSIGNED_BYTE, data + size_t(y) * row);
    } else {
        glTexImage2D(GL_TEXTURE_2D, level, internal, width, height, 0, pixels.format,
                     GL_UNSIGNED_BYTE, data);
    }
}

}  // namespace

GLuint UploadTexture(const TexturePixels& pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows are tightly packed: a GL_RED row 5 pixels wide is 5 bytes, where the default alignment
    // of 4 would step 8 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    UploadLevel(pixels, 0, pixels.width, pixels.height, pixels.data);
    if (pixels.mipmaps) {
        // The levels are made on the CPU: glGenerateMipmap would compile a pipeline first.
        std::vector<MipLevel> made;
        if (!pixels.mipLevels) made = MakeMipChain(pixels.width, pixels.height, pixels.data);
        const std::vector<MipLevel>& levels = pixels.mipLevels ? *pixels.mipLevels : made;
        // levels[0] is the first reduced picture, hence GL level i + 1. The chain must reach 1x1,
        // or the mipmapped filter finds the texture incomplete.
        for (size_t i = 0; i < levels.size(); ++i)
            UploadLevel(pixels, GLint(i + 1), levels[i].width, levels[i].height,
                        levels[i].rgba.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    pixels.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace engine
