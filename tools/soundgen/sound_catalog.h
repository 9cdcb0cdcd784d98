#pragma once
// The game's sounds: pickups, virus hits, upgrades, downgrades, win, lose and button clicks. Sets
// that play often have a few variants so that they do not grate.

#include "tools/soundgen/synth.h"

#include <vector>

namespace soundgen {

std::vector<SoundRecipe> GameSounds();

}  // namespace soundgen
