#pragma once
// The browser build's home-screen icons: immune-spritegen --app-icons OUTDIR writes
// icon-192.png and icon-512.png there (full bleed, so they also serve as maskable icons).

#include <ostream>
#include <string>
#include <vector>

namespace spritegen {

// args as given to immune-spritegen, "--app-icons" first. Exit codes as RunSpritegen's.
int RunAppIcons(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace spritegen
