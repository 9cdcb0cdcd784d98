/*
 * Picks the drawing surface and derives the play flags from a request; screenshot outranks
 * headless.
 */
#include "app/play_mode.h"

namespace app {

Surface SurfaceFor(const PlayRequest& request) {
    if (request.screenshot) return Surface::Offscreen;
    if (request.headless || request.levels) return Surface::None;
    return Surface::Window;
}

PlayMode PlayModeFor(const PlayRequest& request, bool inWindow) {
    PlayMode mode;
    mode.wholeSet = !inWindow && !request.frames && !request.levels && !request.script;
    // A script keeps the bot out, even with levels set, unless autoplay is asked for.
    mode.bot = request.autoplay || (!request.script && (mode.wholeSet || request.levels));
    mode.realTime = inWindow && !mode.bot && !request.script;
    return mode;
}

}  // namespace app
