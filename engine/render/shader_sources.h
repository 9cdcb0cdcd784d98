#pragma once
// The build's shaders, in GLSL ES 3.00. Vertex inputs the device provides: 0 position, 1 normal,
// 2 colour (linear), 3 uv; instanced draws add 4-7 the model matrix and 8 the tint (the
// material's "_Color"). UI vertices: 0 position (pixels), 1 local (pixels from the rect centre,
// half size), 2 colour, 3 uv, 4 params (radius, mode), 5 fill (method, amount).

#include "engine/render/shader.h"

#include <vector>

namespace engine {

std::vector<Shader> BuildShaderLibrary();

}  // namespace engine
