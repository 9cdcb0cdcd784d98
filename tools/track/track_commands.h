#pragma once
// The commands of immune-track. Each throws ToolError for bad input before writing anything.

#include "tools/track/tool_arguments.h"

#include <ostream>

namespace game {

struct CommandContext {
    const ToolArguments& args;
    std::ostream& out;
    std::ostream& err;  // warnings
};

void RunCreate(const CommandContext& c);
void RunInfo(const CommandContext& c);
void RunAdd(const CommandContext& c);
void RunSplit(const CommandContext& c);
void RunDelete(const CommandContext& c);
void RunMove(const CommandContext& c);
void RunToggle(const CommandContext& c);
void RunAuto(const CommandContext& c);
void RunSvg(const CommandContext& c);
void RunObj(const CommandContext& c);

}  // namespace game
