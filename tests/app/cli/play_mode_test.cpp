// How each combination of the run flags plays: where the frames go, who plays, on which clock.

#include "app/play_mode.cpp"  // the shell's own source, compiled into this test

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

// One row of the table: request goes to SurfaceFor and, with inWindow, to PlayModeFor; surface and
// mode are what they must return.
struct Case {
    std::string flags;
    PlayRequest request;
    Surface surface;
    bool inWindow;  // the window asked for opened
    PlayMode mode;
};

// The first two rows share an empty request and differ only in whether the window opened; without
// one the mode is that of plain --headless. A script turns the bot off under --levels, yet
// --autoplay keeps it on beside a script. In a window, --frames leaves the mode of a plain run,
// while --script and --autoplay end real time.
const Case kCases[] = {
    {"none: a player at a window", {}, Surface::Window, true, {false, false, true}},
    {"none, no display", {}, Surface::Window, false, {true, true, false}},
    {"--headless", {.headless = true}, Surface::None, false, {true, true, false}},
    {"--headless --frames",
     {.headless = true, .frames = true},
     Surface::None,
     false,
     {false, false, false}},
    {"--levels", {.levels = true}, Surface::None, false, {false, true, false}},
    {"--levels --script",
     {.levels = true, .script = true},
     Surface::None,
     false,
     {false, false, false}},
    {"--script in a window", {.script = true}, Surface::Window, true, {false, false, false}},
    {"--autoplay in a window", {.autoplay = true}, Surface::Window, true, {false, true, false}},
    {"--autoplay --script",
     {.headless = true, .script = true, .autoplay = true},
     Surface::None,
     false,
     {false, true, false}},
    {"--screenshot", {.screenshot = true}, Surface::Offscreen, false, {true, true, false}},
    {"--screenshot --frames",
     {.screenshot = true, .frames = true},
     Surface::Offscreen,
     false,
     {false, false, false}},
    {"--screenshot --headless",
     {.screenshot = true, .headless = true},
     Surface::Offscreen,
     false,
     {true, true, false}},
    {"--frames in a window", {.frames = true}, Surface::Window, true, {false, false, true}},
};

TEST(PlayMode, EachCombinationOfFlagsPlaysItsWay) {
    for (const Case& c : kCases) {
        EXPECT_EQ(SurfaceFor(c.request), c.surface) << c.flags;
        // Takes inWindow apart from the request because a window that was asked for may still not
        // open.
        const PlayMode mode = PlayModeFor(c.request, c.inWindow);
        EXPECT_EQ(mode.wholeSet, c.mode.wholeSet) << c.flags;
        EXPECT_EQ(mode.bot, c.mode.bot) << c.flags;
        EXPECT_EQ(mode.realTime, c.mode.realTime) << c.flags;
    }
}

}  // namespace
}  // namespace app
