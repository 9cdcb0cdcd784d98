/*
 * Passes the arguments after the program name to RunSpritegen and returns its exit code.
 */
#include "tools/spritegen/spritegen_tool.h"

#include <iostream>

int main(int argc, char** argv) {
    return spritegen::RunSpritegen(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
