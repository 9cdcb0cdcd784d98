#pragma once
// OpenGL ES 3.0 only (WebGL2 maps onto it).

#include <GLES3/gl3.h>
