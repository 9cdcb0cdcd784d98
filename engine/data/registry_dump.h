#pragma once
// The level designer's reference: every registered type with its fields (type and default) and
// its handlers, as text or JSON.

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

nlohmann::json RegistryToJson();
std::string RegistryToText();

}  // namespace engine
