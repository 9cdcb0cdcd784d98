#pragma once
// What a model file holds, as JSON: node paths and transforms, primitives with their material,
// attributes, index type and triangle count, materials, and the bounds of the rest pose.

#include <tiny_gltf.h>
#include <nlohmann/json.hpp>

namespace modelgen {

nlohmann::json DescribeModel(const tinygltf::Model& model);

}  // namespace modelgen
