#pragma once
// Models to binary glTF and back. Written files hold one buffer; every primitive has POSITION,
// NORMAL and COLOR_0 (float VEC4, linear), uint16 indices when they fit and uint32 otherwise.

#include "tools/modelgen/model.h"

#include <tiny_gltf.h>

#include <stdexcept>
#include <string>

namespace modelgen {

// A file that is not a readable model: the message names the file and what is wrong.
class ModelError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string ToGlb(const Model& model);

// Parses .glb bytes; `source` names them in errors. Checks what readers of these files rely
// on: a scene, references in range, the nodes a forest, accessors inside their buffers and
// indices inside their vertex arrays.
tinygltf::Model FromGlb(const std::string& bytes, const std::string& source);

// Positions, normals or colours of a primitive attribute (float VEC3 or VEC4) as vec4s.
std::vector<vec4> ReadFloats(const tinygltf::Model& model, int accessor);
std::vector<uint32_t> ReadIndices(const tinygltf::Model& model, int accessor);

// Local transform of a node from its translation, rotation and scale or its matrix.
mat4 LocalMatrix(const tinygltf::Node& node);

}  // namespace modelgen
