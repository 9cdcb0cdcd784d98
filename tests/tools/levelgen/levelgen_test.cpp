// immune-levelgen: the settings a designer passes reach the level files, and a bad one is refused
// before anything is written.

#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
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
