// The screen size reaches the game before the scene reads it: a script's screen in a headless run.

#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using namespace testing_support;

namespace {

// The player's body's sideways offset at the last traced frame.
float LastOffset(const std::string& trace) {
    float offset = 0.f;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (const auto j = nlohmann::json::parse(line, nullptr, false); j.contains("localPosition"))
            offset = j["localPosition"][0];
    return offset;
}

}  // namespace

TEST(ScreenSize, ADragToTheScreenEdgeReachesTheTrackEdgeOnTheScriptsScreen) {
    for (int width : {720, 1080, 1440}) {
        TempDir dir;
        const std::string script = dir.Path() + "/drag.txt", trace = dir.Path() + "/trace.jsonl";
        WriteFile(script, "screen " + std::to_string(width) + " " + std::to_string(width * 16 / 9) +
                              "\n30 press " + std::to_string(width / 2) + " 300\n40 move " +
                              std::to_string(width) + " 300\n");
        auto r = RunProcess(BinaryPath("immune-run"),
                            {"--headless", "--scene", "scenes/touch.json", "--script", script,
                             "--trace", trace, "--trace-object", "Player/Body", "--frames", "41",
                             "--save-dir", dir.Path(), "--no-analytics"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NEAR(LastOffset(ReadFile(trace)), 2.6f, 1e-4f) << width;
    }
}
