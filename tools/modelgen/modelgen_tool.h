#pragma once
// immune-modelgen's command line: write every model, list what files hold, or draw the preview.

#include <ostream>
#include <string>
#include <vector>

namespace modelgen {

// Exit codes: 0 done, 1 a file could not be written, 2 bad arguments or an unreadable model.
int RunModelgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace modelgen
