// A headless run maps no window, GL or sound library; a run that asks for a picture does.

#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace testing_support;

namespace {

// The libraries whose initialisers ran, as the dynamic loader reports them.
std::string LibrariesStarted(const std::vector<std::string>& args) {
    const auto r = RunProcess(BinaryPath("immune-run"), args, {"LD_DEBUG=libs"});
    std::string started;
    std::istringstream in(r.err);
    for (std::string line; std::getline(in, line);)
        if (line.find("calling init:") != std::string::npos) started += line + "\n";
    return started;
}

const char* const kPlatformLibraries[] = {"libSDL2",   "libEGL", "libGLESv2",     "libopenal",
                                          "libasound", "libX11", "immune-desktop"};

}  // namespace

TEST(Libraries, AHeadlessRunMapsNoWindowGlOrSoundLibrary) {
    TempDir dir;
    const std::string headless =
        LibrariesStarted({"--headless", "--frames", "1", "--save-dir", dir.Path()});
    ASSERT_NE(headless.find("libstdc++"), std::string::npos) << headless;
    for (const char* library : kPlatformLibraries)
        EXPECT_EQ(headless.find(library), std::string::npos) << library << " in\n" << headless;

    // Asked for a picture, the run opens the desktop module with its libraries (whether or not
    // a GL context can be made here).
    const std::string picture = LibrariesStarted(
        {"--screenshot", dir.Path() + "/shot.png", "--frames", "1", "--save-dir", dir.Path()});
    for (const char* library : {"immune-desktop", "libEGL", "libSDL2"})
        EXPECT_NE(picture.find(library), std::string::npos) << library << " not in\n" << picture;
}
