// Data broken in one place: --check points at it; a run warns with the same report (in its log
// when the template is first built), goes on, and the handler that meets the broken data fails
// naming its object and component.

#include "tests/app/race/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace race_test;
using nlohmann::json;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

template <class Pred>
void EraseIf(json& list, Pred pred) {
    json kept = json::array();
    for (auto& item : list)
        if (!pred(item)) kept.push_back(std::move(item));
    list = std::move(kept);
}

void RemoveObject(json& object, const std::string& name) {
    if (!object.contains("children")) return;
    EraseIf(object["children"], [&](const json& child) { return child.value("name", "") == name; });
    for (auto& child : object["children"]) RemoveObject(child, name);
}

// Index of the first component of `type` on `object`.
size_t ComponentIndex(const json& object, const std::string& type) {
    const json& components = object.at("components");
    const auto at = std::ranges::find_if(
        components, [&](const json& component) { return component.at("type") == type; });
    return size_t(std::distance(components.begin(), at));
}

void RemoveComponent(json& object, const std::string& type) {
    EraseIf(object.at("components"),
            [&](const json& component) { return component.at("type") == type; });
}

struct BrokenData {
    std::string name;
    std::string file;  // below the assets folder
    // Breaks the document; returns the JSON pointer that --check should report.
    std::function<std::string(json&)> breakIt;
    std::string problem;  // a word of the message
};

void PrintTo(const BrokenData& data, std::ostream* out) {
    *out << data.name;
}

const BrokenData kCases[] = {
    {"LevelWithoutFinishCentre", "levels/level_01.json",
     [](json& doc) {
         RemoveObject(doc.at("root"), "EndTrackCenter");
         return std::string("/root");
     },
     "EndTrackCenter"},
    {"PickupWithoutObstacleManager", "templates/health_pickup.json",
     [](json& doc) {
         RemoveComponent(doc.at("root"), "ObstacleManager");
         return std::string("/root");
     },
     "ObstacleManager"},
    {"RivalWithoutTrackFollower", "templates/rival.json",
     [](json& doc) {
         RemoveComponent(doc.at("root"), "TrackFollow");
         EraseIf(doc.at("bindings"),
                 [](const json& binding) { return binding.at("target") == ":TrackFollow"; });
         return std::string("/root");
     },
     "TrackFollow"},
    {"LadderWithoutRungs", "templates/player_runner.json",
     [](json& doc) {
         const size_t manager = ComponentIndex(doc.at("root"), "PlayerManager");
         doc.at("root").at("components").at(manager).at("fields").at("playerLevels") =
             json::array();
         return "/root/components/" + std::to_string(manager) + "/fields/playerLevels";
     },
     "rung"},
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first line of `text` that starts with `prefix`, after the log's "[warning] " if any; or "".
std::string LineStartingWith(const std::string& text, const std::string& prefix) {
    for (const std::string& line : Lines(text))
        if (line.starts_with(prefix) || line.starts_with("[warning] " + prefix)) return line;
    return "";
}

class BrokenDataTest : public ::testing::TestWithParam<BrokenData> {
  protected:
    void SetUp() override {
        fs::copy(fs::path(IMMUNE_SOURCE_DIR) / "assets", data_, fs::copy_options::recursive);
        const std::string file = (data_ / GetParam().file).string();
        json doc = json::parse(ReadFile(file));
        const std::string pointer = GetParam().breakIt(doc);
        WriteFile(file, doc.dump(1));
        where_ = "assets/" + GetParam().file + "#" + pointer + ": ";
    }

    // The report's line for the broken spot, which must name the problem.
    void ExpectReported(const std::string& output) const {
        const std::string line = LineStartingWith(output, where_);
        EXPECT_NE(line.find(GetParam().problem), std::string::npos)
            << "no line starting with " << where_ << " and naming " << GetParam().problem
            << " in:\n"
            << output;
    }

    TempDir dir_;
    fs::path data_ = fs::path(dir_.Path()) / "assets";
    std::string where_;  // "assets/<file>#<pointer>: "
};

TEST_P(BrokenDataTest, CheckReportsTheFileAndPointer) {
    const auto check = RunGame({"--check", "--data", data_.string()});
    EXPECT_EQ(check.exitCode, 2) << check.out;
    ExpectReported(check.out);
    // One thing was broken: nothing else is reported.
    for (const std::string& line : Lines(check.out)) {
        if (line.find(".json#") != std::string::npos) {
            EXPECT_TRUE(line.starts_with("assets/" + GetParam().file + "#")) << line;
        }
    }
}

TEST_P(BrokenDataTest, GameWarnsGoesOnAndTheFailingHandlerNamesItsObjectAndComponent) {
    const fs::path save = fs::path(dir_.Path()) / "save";
    const auto run = RunGame({"--headless", "--frames", "900", "--data", data_.string(),
                              "--save-dir", save.string(), "--no-analytics"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ExpectReported(run.err);
    EXPECT_NE(run.out.find("frames: 900"), std::string::npos) << run.out;
    // "[error] <what> on <object path> (<ComponentType>) failed: <why>"
    bool named = false;
    for (const std::string& line : Lines(run.err))
        named = named || (line.starts_with("[error] ") && line.find(" on ") != std::string::npos &&
                          line.find(") failed: ") != std::string::npos);
    EXPECT_TRUE(named) << run.err;
}

INSTANTIATE_TEST_SUITE_P(OnePlace, BrokenDataTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
