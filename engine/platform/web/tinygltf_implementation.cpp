// tinygltf, compiled here once (the desktop links Debian's libtinygltf). Its image calls go to
// the stb unit beside it; the models reference no image files.

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
