#pragma once
// Writes a generated layout as a level template, in the form designers edit by hand.

#include "tools/levelgen/level_layout.h"

#include <nlohmann/json.hpp>

#include <string>

namespace levelgen {

// "Level01" for level 1.
std::string LevelTemplateName(int number);
nlohmann::ordered_json LevelTemplate(const LevelLayout& layout);

}  // namespace levelgen
