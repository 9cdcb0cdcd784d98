#pragma once
// immune-spritegen --font-atlas: bakes the game's UI font once, at authoring time, into a
// coverage atlas (PNG) and its glyph metrics (text), so the game never parses a font.

#include <ostream>
#include <string>
#include <vector>

namespace spritegen {

// args after "--font-atlas": OUTDIR [--fonts DIR]. Exit codes as RunSpritegen's.
int RunFontBake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace spritegen
