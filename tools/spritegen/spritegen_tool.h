#pragma once
// immune-spritegen's command line: write every sprite, or a contact sheet of them all.

#include <ostream>
#include <string>
#include <vector>

namespace spritegen {

// Exit codes: 0 done, 1 a file could not be written, 2 bad arguments or an unreadable font.
int RunSpritegen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace spritegen
