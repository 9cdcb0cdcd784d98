// End to end: the immune-run executable as a player, a designer and CI start it.

#include "tests/support/needs.h"
#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

ProcessResult RunGame(const std::vector<std::string>& args) {
    return RunProcess(BinaryPath("immune-run"), args);
}

// A line that is not JSON makes parse throw, which gtest reports as a failure of the calling test.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace

TEST(ImmuneRun, BadFlagsAndValuesExitWithTwo) {
    // "--trace" followed by "--headless" has no value, since another option is not taken as one.
    // "--json" and "--trace-object" are accepted elsewhere beside "--levels" and "--trace", so
    // here it is the lone use that is refused.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},      {"--frames", "ten"},        {"--frames", "-3"},
        {"--seed", "-1"}, {"--skip-levels", "maybe"}, {"--json"},
        {"--data"},       {"--trace", "--headless"},  {"--trace-object", "Player/Body"},
    };
    for (const auto& args : cases) {
        auto r = RunGame(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.err.find("immune-run: "), std::string::npos) << r.err;
    }
    EXPECT_EQ(RunGame({"--help"}).exitCode, 0);
}

TEST(ImmuneRun, CheckPassesOnTheBundledDataAndReportsBrokenData) {
    auto ok = RunGame({"--check"});
    EXPECT_EQ(ok.exitCode, 0) << ok.out << ok.err;

    TempDir dir;
    fs::path data = fs::path(dir.Path()) / "assets";
    // Works on a whole copy, so the added file is the only thing wrong and the source tree stays
    // untouched.
    fs::copy(fs::path(IMMUNE_SOURCE_DIR) / "assets", data, fs::copy_options::recursive);
    // Two independent faults, a text where a number belongs and an unknown type. Both are looked
    // for below, so a check that stopped at the first would fail.
    WriteFile((data / "broken.json").string(),
              R"({"assets": [{"type": "SharedInt", "name": "oops", "fields": {"value": "three"}},
                             {"type": "NoSuchKind", "name": "x"}]})");
    auto bad = RunGame({"--check", "--data", data.string()});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.out.find("assets/broken.json#/assets/0/fields/value: expected a whole number"),
              std::string::npos)
        << bad.out;
    EXPECT_NE(bad.out.find("assets/broken.json#/assets/1/type: 'NoSuchKind' is not an asset type"),
              std::string::npos);
    // The game itself refuses to start on broken data, with the same report.
    auto run =
        RunGame({"--headless", "--frames", "1", "--data", data.string(), "--save-dir", dir.Path()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("broken.json"), std::string::npos);
}

TEST(ImmuneRun, ListTypesPrintsTheDesignersReference) {
    auto r = RunGame({"--list-types", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto dump = nlohmann::json::parse(r.out);
    bool found = false;
    for (const auto& t : dump["types"])
        if (t["name"] == "GameManager") {
            found = true;
            EXPECT_EQ(t["base"], "BaseGameManager");
            bool handler = false;
            for (const auto& h : t["handlers"]) handler = handler || h["name"] == "OnLevelLoaded";
            EXPECT_TRUE(handler);
        }
    EXPECT_TRUE(found);
    EXPECT_NE(RunGame({"--list-types"}).out.find("LevelSaveManager (component)"),
              std::string::npos);
}

TEST(ImmuneRun, HeadlessRunTracesTheLevelLoopAndSavesProgress) {
    TempDir dir;
    std::string trace = dir.Path() + "/trace.jsonl";
    auto r = RunGame(
        {"--headless", "--frames", "5", "--save-dir", dir.Path(), "--trace", trace, "--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Keeps only these four signals, so others may come between them in the trace. The exact
    // comparison then checks their order and that each was raised once: a second requestLevel
    // within the five frames would fail.
    std::vector<std::string> loop;
    for (const auto& line : JsonLines(ReadFile(trace))) {
        std::string name = line["signal"];
        if (name == "requestLevel" || name == "dataLoaded" || name == "onLevelLoaded" ||
            name == "OnGameplayStart")
            loop.push_back(name);
    }
    EXPECT_EQ(loop, (std::vector<std::string>{"requestLevel", "dataLoaded", "onLevelLoaded",
                                              "OnGameplayStart"}));
    auto first = JsonLines(ReadFile(trace)).front();
    EXPECT_EQ(first["frame"], 1);
    EXPECT_EQ(first["value"], 0);

    auto settings = nlohmann::json::parse(ReadFile(dir.Path() + "/settings.json"));
    EXPECT_EQ(settings["LevelIndex"], 0);
    auto analytics = JsonLines(ReadFile(dir.Path() + "/analytics.jsonl"));
    // Five frames start a level but do not finish it, so a single "start" record is expected. The
    // assertion stops the test before an empty list is indexed.
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["status"], "start");
    EXPECT_EQ(analytics[0]["name"], "Level 001");
}

TEST(ImmuneRun, CorruptSettingsAreKeptAsideAndDefaultsUsed) {
    TempDir dir;
    // The text breaks off after a readable index 4. Expecting level index 0 in the output shows
    // that nothing is salvaged from a file that does not parse as a whole.
    WriteFile(dir.Path() + "/settings.json", "{\"LevelIndex\": 4, oops");
    auto r = RunGame({"--headless", "--frames", "3", "--save-dir", dir.Path(), "--no-analytics"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    bool keptAside = false;
    // Looks for a prefix because the kept file's name may go on after "corrupt"; its content must
    // be the damaged bytes unchanged.
    for (const auto& e : fs::directory_iterator(dir.Path()))
        if (e.path().filename().string().starts_with("settings.json.corrupt")) {
            keptAside = true;
            EXPECT_EQ(ReadFile(e.path().string()), "{\"LevelIndex\": 4, oops");
        }
    EXPECT_TRUE(keptAside);
    EXPECT_NE(r.out.find("level index: 0"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dir.Path() + "/analytics.jsonl"));
}

TEST(ImmuneRun, UnwritableSaveFolderIsReportedAndTheGameGoesOn) {
    TempDir dir;
    // A save folder below a regular file cannot be created, not even by root.
    WriteFile(dir.Path() + "/file", "");
    auto r = RunGame({"--headless", "--frames", "5", "--save-dir", dir.Path() + "/file/save"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("[error]"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("frames: 5"), std::string::npos);
}

TEST(ImmuneRun, SkipLevelsSwitchDecidesWhetherTutorialLevelsAreSkippedOnLaterPasses) {
    // A later pass on the last level: winning it requests index 10, which wraps to the tutorial.
    for (bool skip : {true, false}) {
        TempDir dir;
        WriteFile(dir.Path() + "/settings.json",
                  R"({"LevelIndex": 9, "LevelIndexPlayed": 20, "TutorialAvailable": 0})");
        auto r = RunGame({"--headless", "--levels", "1", "--autoplay=1", "--seed", "1", "--json",
                          "--save-dir", dir.Path(), "--no-analytics", "--skip-levels",
                          skip ? "on" : "off"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto report = nlohmann::json::parse(r.out);
        // The index below is what a win leads to, so the run must first have ended in one; ASSERT
        // stops here otherwise.
        ASSERT_EQ(report["levels"][0]["outcome"], "win") << r.out;
        auto settings = nlohmann::json::parse(ReadFile(dir.Path() + "/settings.json"));
        // Index 9 plus 1 is 10, which wraps to 0. With skipping on, 0, 1 and 2 are passed over and
        // 3 is saved; with it off, 0 stays.
        EXPECT_EQ(settings["LevelIndex"], skip ? 3 : 0);
        // Unlike the index, the played count does not wrap: 20 becomes 21 with either setting.
        EXPECT_EQ(settings["LevelIndexPlayed"], 21);
    }
}

TEST(ImmuneRun, TheTouchPositionSceneIsPlayedByTheBotWithItsDebugViews) {
    // Plays three levels at the given skill and returns the sum of the rungs reached. It uses
    // EXPECT rather than ASSERT because a gtest ASSERT returns without a value, which a lambda
    // returning int cannot do.
    auto rungs = [](const std::string& skill) {
        TempDir dir;
        auto r = RunGame({"--headless", "--scene", "scenes/touch.json", "--save-dir", dir.Path(),
                          "--levels", "3", "--autoplay=" + skill, "--json", "--debug-overlay",
                          "--gizmos", "--no-analytics"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err.find("DebugOverlay"), std::string::npos) << r.err;
        const auto report = nlohmann::json::parse(r.out);
        int total = 0;
        // The sums are compared with a margin: if skill 0 totals 4, skill 1 must reach at least 7.
        for (const auto& level : report["levels"]) total += level["rung"].get<int>();
        return total;
    };
    // Steering by touch position gathers "Health": a bot that steers climbs rungs one that does
    // not never reaches.
    EXPECT_GT(rungs("1"), rungs("0") + 2);
}

namespace {

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

// /dev/full takes the file open and refuses every write, as a full disk does.
TEST(ImmuneRun, AFullDiskIsOneLineForTheLogAndTheTraceAndFailsTheScreenshot) {
    TempDir dir;
    WriteFile(dir.Path() + "/settings.json", "{");  // a line for the log, at start-up
    auto r = RunGame({"--headless", "--frames", "30", "--save-dir", dir.Path(), "--no-analytics",
                      "--log", "/dev/full", "--trace", "/dev/full"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Exactly one message for each file: none would hide the full disk, and more would mean that
    // later failed writes are reported again.
    EXPECT_EQ(Occurrences(r.err, "cannot write the log file /dev/full: No space left on device"), 1)
        << r.err;
    EXPECT_EQ(Occurrences(r.err, "cannot write the trace file /dev/full: No space left on device"),
              1)
        << r.err;

    const std::string picture = dir.Path() + "/shot.png";
    // Draws to an ordinary file first. If that fails, this machine cannot render, and the failure
    // expected from /dev/full below would say nothing about the disk.
    auto drawn = RunGame({"--screenshot", picture, "--frames", "2", "--save-dir", dir.Path()});
    if (drawn.exitCode != 0)
        IMMUNE_SKIP_UNLESS_CI("offscreen rendering is not available here: " << drawn.err);
    auto full = RunGame({"--screenshot", "/dev/full", "--frames", "2", "--save-dir", dir.Path()});
    // A run can lose its log and trace and still exit with 0, but the screenshot is what was asked
    // for, so losing it is a failure.
    EXPECT_NE(full.exitCode, 0);
    EXPECT_NE(full.err.find("cannot write the screenshot: /dev/full: cannot be written: No space "
                            "left on device"),
              std::string::npos)
        << full.err;
}
