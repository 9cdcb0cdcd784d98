#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace game {

// Parses JSON text read from `path`, keeping key order. Throws ToolError
// "PATH:LINE:COLUMN: malformed JSON: ..." on a syntax error, a number out of range or nesting
// deeper than the game reads, or a list longer than it reads.
nlohmann::ordered_json ParseJsonText(const std::string& path, const std::string& text);

// Indented JSON text with arrays of plain values on one line ([0, 0, 1.5]) so that points and
// table rows read as one line each; indentWidth < 0 gives compact text.
std::string FormatJson(const nlohmann::ordered_json& j, int indentWidth, char indentChar);

}  // namespace game
