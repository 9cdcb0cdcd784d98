// immune-levelgen: the settings a designer passes reach the level files, and a bad one is refused
// before anything is written.

#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::BinaryPath;
using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::TempDir;

ProcessResult Levelgen(const std::vector<std::string>& args) {
    return RunProcess(BinaryPath("immune-levelgen"), args);
}

// The paces the rivals of a level file are given, by palette name.
std::vector<std::string> RivalPaces(const std::string& file) {
    const auto level = nlohmann::json::parse(testing_support::ReadFile(file));
    std::vector<std::string> paces;
    for (const auto& rival : level["root"]["children"][2]["children"])
        paces.push_back(rival["overrides"][0]["fields"]["normalSpeed"]);
    return paces;
}

}  // namespace

TEST(Levelgen, PodiumPacesSetTheRivalToBeatLevelByLevel) {
    TempDir dir;
    auto r = Levelgen({"--out", dir.Path(), "--levels", "2", "--podium-paces", "1.005,0.9"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Three rivals on level 1: the slowest is the one to beat, the leaders run 0.02 apart above.
    auto first = RivalPaces(dir.Path() + "/level_01.json");
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"rivalPace1005", "rivalPace1025", "rivalPace1045"}));
    // Four on level 2: one more, 0.03 below.
    auto second = RivalPaces(dir.Path() + "/level_02.json");
    std::sort(second.begin(), second.end());
    EXPECT_EQ(second, (std::vector<std::string>{"rivalPace0870", "rivalPace0900", "rivalPace0920",
                                                "rivalPace0940"}));
}

TEST(Levelgen, ABadSettingIsRefusedAndNothingIsWritten) {
    for (const char* paces : {"", "0.9,,1", "0.5", "1.2", "fast", "nan"}) {
        SCOPED_TRACE(paces);
        TempDir dir;
        const std::string out = dir.Path() + "/levels";
        auto r = Levelgen({"--out", out, "--podium-paces", paces});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("--podium-paces needs paces from 0.80 to 1.15"), std::string::npos)
            << r.err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// The start grid of every level: no two runners, the player's included (at the start line on the
// centre line), start within the keep-out of each other (1 unit sideways while within 2 along),
// and of two rivals in one lane the one ahead is never the slower, so it is never caught.
TEST(Levelgen, TheStartGridKeepsTheRunnersApart) {
    TempDir dir;
    auto r = Levelgen({"--out", dir.Path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    struct Start {
        nlohmann::json place;
        float lane = 0.f;
        std::string pace, burst;
    };
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        const auto doc = nlohmann::json::parse(
            testing_support::ReadFile(dir.Path() + fmt::format("/level_{:02}.json", level)));
        std::vector<Start> starts = {{nlohmann::json::array({0, 0, 0}), 0.f, "", ""}};
        for (const auto& rival : doc["root"]["children"][2]["children"]) {
            Start s{rival["position"], 0.f, "", ""};
            for (const auto& o : rival["overrides"]) {
                if (o["target"] == "Body:HorizontalMovment") s.lane = o["fields"]["startOffset"];
                if (o["target"] == ":EnemyMovement") {
                    s.pace = o["fields"]["normalSpeed"];
                    s.burst = o["fields"]["timeToSlowDown"];
                }
            }
            starts.push_back(s);
        }
        ASSERT_GE(starts.size(), 4u);
        for (size_t i = 0; i < starts.size(); ++i)
            for (size_t j = i + 1; j < starts.size(); ++j) {
                const auto& a = starts[i].place;
                const auto& b = starts[j].place;
                const float along =
                    std::hypot(float(a[0]) - float(b[0]), float(a[2]) - float(b[2]));
                if (along >= 2.f) continue;
                EXPECT_GE(std::abs(starts[i].lane - starts[j].lane), 1.f) << i << " and " << j;
            }
        for (size_t i = 1; i < starts.size(); ++i)
            for (size_t j = 1; j < starts.size(); ++j)
                if (starts[i].lane == starts[j].lane &&
                    float(starts[i].place[2]) > float(starts[j].place[2])) {
                    EXPECT_GE(starts[i].pace, starts[j].pace) << "the one ahead is the faster";
                    EXPECT_GE(starts[i].burst, starts[j].burst) << "and bursts as long";
                }
    }
}
