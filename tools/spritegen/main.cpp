/*
 * Hands the arguments after the program name to RunFontBake if the first is --font-atlas, which is
 * dropped, otherwise to RunSpritegen.
 */
#include "tools/spritegen/font_bake.h"
#include "tools/spritegen/spritegen_tool.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--font-atlas")
        return spritegen::RunFontBake({args.begin() + 1, args.end()}, std::cout, std::cerr);
    return spritegen::RunSpritegen(args, std::cout, std::cerr);
}
