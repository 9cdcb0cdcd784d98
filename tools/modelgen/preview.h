#pragma once
// A contact sheet of every model: orthographic views, half-Lambert lit, runners tinted and posed
// as in the race, to judge at a glance whether a runner, a heart and a virus read as such.

#include <filesystem>

namespace modelgen {

// Builds every model, reads it back from its .glb bytes and draws the sheet into `png`.
void WritePreview(const std::filesystem::path& png);

}  // namespace modelgen
