#pragma once
// One run of the game: services, data, the scene and the frame loop.

#include "app/options.h"

namespace app {

// Returns the process exit code: 0 on success, 2 for bad data or a bad setting.
int RunGame(const Options& options);

}  // namespace app
