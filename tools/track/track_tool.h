#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace game {

// immune-track's whole run: args without the program name. Returns the exit code: 0 done,
// 2 bad input (nothing written), 1 the output could not be written.
int RunTrackTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace game
