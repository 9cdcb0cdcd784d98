#pragma once
// A quick first look at a data file: checks that its text is plainly well-formed JSON within the
// limits and takes its outline, without the library's lexer, which builds every token and turns
// every number into a double. Most of the data (the level files) is only skimmed at start-up, so
// this is what start-up pays for it. Anything it is not sure of (an error, a \u escape, a number
// near a double's range, a byte order mark) it leaves to the library, which then either reads the
// text or says what is wrong in its own words: it never accepts a text the library refuses.

#include "engine/data/json_file.h"

#include <optional>
#include <string_view>

namespace engine {

// The outline SkimJsonDocument gives for text, or nothing when the library must read it.
std::optional<JsonOutline> ScanJsonOutline(std::string_view text, const JsonLimits& limits);

}  // namespace engine
