#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace game {

// Parses JSON text read from `path`, keeping key order. Throws ToolError
// "PATH:LINE:COLUMN: malformed JSON: ..." on a syntax error, a number out of range or nesting
// deeper than the game reads, or a list longer than it reads.
nlohmann::ordered_json ParseJsonText(const std::string& path, const std::string& text);

}  // namespace game
