#include "engine/render/gl/gl_texture_upload.h"

#include <cstddef>

namespace engine {

GLuint UploadTexture(const TexturePixels& pixels) {
    const GLint internal = pixels.format == GL_RED ? GL_R8 : GL_RGBA8;
    const size_t row = size_t(pixels.width) * (pixels.format == GL_RED ? 1 : 4);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (pixels.topDown) {
        // Row by row, last first: no flipped copy of the picture.
        glTexImage2D(GL_TEXTURE_2D, 0, internal, pixels.width, pixels.height, 0, pixels.format,
                     GL_UNSIGNED_BYTE, nullptr);
        for (int y = 0; y < pixels.height; ++y)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, pixels.height - 1 - y, pixels.width, 1,
                            pixels.format, GL_UNSIGNED_BYTE, pixels.data + size_t(y) * row);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, internal, pixels.width, pixels.height, 0, pixels.format,
                     GL_UNSIGNED_BYTE, pixels.data);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (pixels.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    pixels.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace engine
