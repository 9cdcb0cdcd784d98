/*
 * Passes the arguments after the program name to RunModelgen and returns its exit code.
 */
#include "tools/modelgen/modelgen_tool.h"

#include <iostream>

int main(int argc, char** argv) {
    return modelgen::RunModelgen(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                 std::cerr);
}
