// The fuzz build compiles the PNG decoder and encoder itself, so that the sanitizers and the
// fuzzer's coverage reach into it (the main build links Debian's libstb instead).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
