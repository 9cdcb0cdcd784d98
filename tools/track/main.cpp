/*
 * Hands the arguments after the program name to RunTrackTool and returns its result as the exit
 * code.
 */
#include "tools/track/track_tool.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return game::RunTrackTool(args, std::cout, std::cerr);
}
