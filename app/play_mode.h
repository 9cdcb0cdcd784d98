#pragma once
// How a run of the game plays, decided from what the command line asked for: where the frames
// go, who plays, which clock drives the frames and when the run ends.

namespace app {

// What the command line asked for, as far as the way of playing goes.
struct PlayRequest {
    bool screenshot = false;  // --screenshot
    bool headless = false;    // --headless
    bool levels = false;      // --levels N
    bool frames = false;      // --frames N
    bool script = false;      // --script FILE
    bool autoplay = false;    // --autoplay SKILL
};

enum class Surface {
    Offscreen,  // a picture to write
    Window,     // a window, if one opens; headless otherwise
    None,
};

struct PlayMode {
    // Without a player at a window, a frame count, a level count or a script, the bot plays the
    // whole level set once.
    bool wholeSet = false;
    // Levels only end when someone plays them: the bot does, at its default skill unless asked.
    bool bot = false;
    // A player at a window plays on the real clock; scripts and the bot count fixed steps, so
    // their runs replay the same.
    bool realTime = false;
};

Surface SurfaceFor(const PlayRequest& request);
// inWindow: the window asked for did open.
PlayMode PlayModeFor(const PlayRequest& request, bool inWindow);

}  // namespace app
