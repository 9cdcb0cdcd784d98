#pragma once
// One run of the game in the page: it loads the data, opens the canvas and hands the frame loop to
// the browser's animation frames, returning at once (the page keeps it running).

#include "app/options.h"

namespace app {

// 0 once the game runs; 2 for bad data, no WebGL2 or a shader that does not compile (the page is
// told why). A fixed step steps 1/60 s a frame, as the bot always does; otherwise the frames
// follow real time.
int StartWebSession(const Options& options, bool fixedStep);

}  // namespace app
