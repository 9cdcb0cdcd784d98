#pragma once
// The text layout of level and track files, shared by every tool that writes them: a value whose
// one-line form fits the line stays on one line; a larger object or list holds one member per
// line; a list of plain values (a point, a colour, a list of flags) is always one line. A pickup,
// a point or a component is one line of the file, and laying out a file that is already laid
// out gives the same bytes.

#include <nlohmann/json.hpp>

#include <string>

namespace game {

struct JsonLayout {
    int indentWidth = 2;  // < 0: all on one line
    char indentChar = ' ';
    int lineWidth = 100;  // columns, indentation included
};

std::string LayOutJson(const nlohmann::ordered_json& j, const JsonLayout& layout = {});

}  // namespace game
