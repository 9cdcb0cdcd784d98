// The stb libraries the engine uses, compiled here once: the desktop links Debian's libstb, which
// the browser build has no counterpart of.

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <stb_vorbis.h>
