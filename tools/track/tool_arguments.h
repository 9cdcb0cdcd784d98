#pragma once
// Command line of immune-track: FILE COMMAND [ARGS] [OPTIONS]. Options start with "--" (so a
// point like -1,0,2 is an argument); "--name value" and "--name=value" both work.

#include "engine/core/math.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct ToolArguments {
    std::string file;
    std::string command;
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // flags map to ""
    bool help = false;

    bool Has(const std::string& option) const { return options.count(option) > 0; }
    std::optional<std::string> Value(const std::string& option) const;
};

// Throws ToolError for an unknown option or one missing its value.
ToolArguments ParseToolArguments(const std::vector<std::string>& args);

// Strict parsers for argument text; `what` names the value in the message.
int ParseIndex(const std::string& text, const std::string& what);
engine::vec3 ParsePoint(const std::string& text, const std::string& what);

}  // namespace game
