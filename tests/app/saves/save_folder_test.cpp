// The game in a save folder that misbehaves: a full disk, a folder it may not write, a file it
// may not read, a folder where the settings file should be, damaged settings. Each problem is
// one line on stderr, the progress on disk is kept, and the game plays on with its values in
// memory.

#include "tests/app/saves/game_process.h"
#include "tests/engine/prefs/temp_dir.h"
#include "tests/support/needs.h"
#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::test::AsideCopies;
using nlohmann::json;
using saves_test::ChildLimits;
using saves_test::GameRun;
using testing_support::ReadFile;

// Level index 4 is played as number 5, so a run that can read this reports {4, 5} then {5, 6},
// while one that cannot starts over at {0, 1}. The levels list in each case therefore shows
// whether the stored progress was used.
const std::string kProgress = R"({"LevelIndex": 4, "LevelIndexPlayed": 5})";

struct Case {
    const char* name;
    // Unused by Prepare when storedIsFolder is set. With settingsAfter empty it is also the text
    // expected on disk after the run.
    std::string stored = {};      // settings.json before the run
    bool storedIsFolder = false;  // settings.json is a folder holding a file "keep"
    ChildLimits limits{};
    fs::perms folderPerms = fs::perms::owner_all;
    fs::perms filePerms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                          fs::perms::others_read;
    std::vector<std::string> problems = {};  // each on exactly one error line, and no other error
    std::vector<std::pair<int, int>> levels{};  // index and number of each level played
    std::optional<json> settingsAfter = {};     // none: settings.json is left exactly as it was
    bool keptAside = false;  // the original is kept beside it as settings.json.corrupt-*
};

std::vector<std::string> ErrorLines(const std::string& output) {
    std::vector<std::string> errors;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("[error]")) errors.push_back(line);
    return errors;
}

// The report is picked out of the mixed stdout and stderr by its opening key, so it has to sit on
// a single line. Output without a report gives an empty list, which fails the comparison with a
// case's two levels.
std::vector<std::pair<int, int>> LevelsPlayed(const std::string& output) {
    std::vector<std::pair<int, int>> levels;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("{\"levelSet\"")) continue;
        const json report = json::parse(line);
        for (const json& level : report.at("levels"))
            levels.emplace_back(level.at("index"), level.at("number"));
    }
    return levels;
}

void Prepare(const Case& c, const fs::path& dir) {
    fs::path settings = dir / "settings.json";
    if (c.storedIsFolder) {
        fs::create_directory(settings);
        testing_support::WriteFile((settings / "keep").string(), "x");
    } else {
        testing_support::WriteFile(settings.string(), c.stored);
        fs::permissions(settings, c.filePerms);
    }
    // Comes last: with a read-only mode already on the folder, an ordinary user could not create
    // the settings file inside it.
    fs::permissions(dir, c.folderPerms);
}

std::optional<GameRun> PlayTwoLevels(const fs::path& dir, const ChildLimits& limits) {
    return saves_test::RunGame(
        {"--headless", "--save-dir", dir.string(), "--levels", "2", "--autoplay=1", "--json"},
        limits);
}

// Plays the case; false when its limits cannot be had here.
bool Check(const Case& c) {
    testing_support::TempDir temp;
    const fs::path dir = temp.Path();
    const fs::path settings = dir / "settings.json";
    Prepare(c, dir);

    std::optional<GameRun> run = PlayTwoLevels(dir, c.limits);
    // Undone before the early return, so neither path leaves the folder read-only, and the checks
    // below can list it.
    fs::permissions(dir, fs::perms::owner_all);
    if (!run) return false;

    // The child starts with SIGXFSZ at its default action, which kills, so under the file size
    // limit a 0 here shows that the game handles the signal itself.
    EXPECT_EQ(run->signal, 0) << run->output;
    EXPECT_EQ(run->exitCode, 0) << run->output;
    EXPECT_EQ(LevelsPlayed(run->output), c.levels) << run->output;
    std::vector<std::string> errors = ErrorLines(run->output);
    // Works together with the count below: this catches an unexpected extra error, the count
    // catches a message that is missing or repeated.
    EXPECT_EQ(errors.size(), c.problems.size()) << run->output;
    for (const std::string& problem : c.problems) {
        auto mentions = [&](const std::string& line) {
            return line.find(problem) != std::string::npos;
        };
        EXPECT_EQ(std::ranges::count_if(errors, mentions), 1) << problem << "\n" << run->output;
    }
    std::vector<fs::path> copies = AsideCopies(dir);
    EXPECT_EQ(copies.size(), c.keptAside ? 1u : 0u);
    // EXPECT_EQ does not stop the test, so a missing copy must be ruled out again before copies[0]
    // is used.
    if (c.keptAside && !copies.empty()) {
        EXPECT_EQ(ReadFile((c.storedIsFolder ? copies[0] / "keep" : copies[0]).string()),
                  c.storedIsFolder ? "x" : c.stored);
    }
    // A case may have set the mode to none, and the test itself has to read the file now. Changing
    // the mode leaves the contents alone, so the comparison below still holds.
    fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);
    // Parsed values are compared here, so key order and spacing do not matter; the other branch
    // compares the text byte for byte.
    if (c.settingsAfter) {
        EXPECT_EQ(json::parse(ReadFile(settings.string())), *c.settingsAfter);
    } else {
        EXPECT_EQ(ReadFile(settings.string()), c.stored);
    }
    return true;
}

}  // namespace

TEST(SaveFolder, DiskAndFileProblemsAreOneLineEachAndTheGamePlaysOn) {
    // A limit of 0 bytes stops regular files from growing but not the pipe that carries the
    // output, so the report still arrives. The parse columns follow from the stored text: without
    // its closing brace it is 39 characters long, so the error is at column 40; 1e400 fills
    // columns 39 to 43 and is reported at its last character.
    const std::vector<Case> cases = {
        {.name = "full disk",
         .stored = kProgress,
         .limits = {.fileSizeBytes = 0},
         .problems = {"Could not save settings to", "Could not write analytics events to"},
         .levels = {{4, 5}, {5, 6}}},
        {.name = "a folder in place of the settings file",
         .storedIsFolder = true,
         .problems = {"not a regular file"},
         .levels = {{0, 1}, {1, 2}},
         .settingsAfter = json{{"LevelIndex", 2}, {"LevelIndexPlayed", 3}},
         .keptAside = true},
        {.name = "a value that is not an int",
         .stored = R"({"LevelIndex": 4, "LevelIndexPlayed": 5, "audioON": true})",
         .problems = {R"(value of "audioON" is not an int (true))"},
         .levels = {{4, 5}, {5, 6}},
         .settingsAfter = json{{"LevelIndex", 6}, {"LevelIndexPlayed", 7}, {"audioON", true}}},
        {.name = "not JSON",
         .stored = R"({"LevelIndex": 4, "LevelIndexPlayed": 5)",
         .problems = {"parse error at line 1, column 40"},
         .levels = {{0, 1}, {1, 2}},
         .settingsAfter = json{{"LevelIndex", 2}, {"LevelIndexPlayed", 3}},
         .keptAside = true},
        {.name = "a number beyond a double",
         .stored = R"({"LevelIndex": 4, "LevelIndexPlayed": 1e400})",
         .problems = {"parse error at line 1, column 43: number overflow parsing '1e400'"},
         .levels = {{0, 1}, {1, 2}},
         .settingsAfter = json{{"LevelIndex", 2}, {"LevelIndexPlayed", 3}},
         .keptAside = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case here asks for an unprivileged user, so false counts as a failure and not as a
        // reason to skip.
        EXPECT_TRUE(Check(c));
    }
}

TEST(SaveFolder, PermissionProblemsAreOneLineEachAndTheGamePlaysOn) {
    // The execute bits stay, so the game can still reach and read settings.json in the folder;
    // only creating, renaming or removing entries is refused.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec |
                               fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
    // Both cases need an unprivileged user because root is not bound by permission bits. In the
    // second the folder is open to all, so its mode would not stop the game from replacing the
    // unreadable file; the unchanged text shows that it did not.
    const std::vector<Case> cases = {
        {.name = "read-only save folder",
         .stored = kProgress,
         .limits = {.unprivileged = true},
         .folderPerms = readOnly,
         .problems = {"settings.json.tmp: Permission denied",
                      "analytics.jsonl: cannot open: Permission denied"},
         .levels = {{4, 5}, {5, 6}}},
        {.name = "a settings file it may not read",
         .stored = kProgress,
         .limits = {.unprivileged = true},
         .folderPerms = fs::perms::all,
         .filePerms = fs::perms::none,
         .problems = {"cannot be read (Permission denied)"},
         .levels = {{0, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!Check(c))
            IMMUNE_SKIP_UNLESS_CI("the game cannot run here as a user bound by file permissions");
    }
}

TEST(SaveFolder, DamagedSettingsDoNotStopTheNextStart) {
    testing_support::TempDir temp;
    const fs::path dir = temp.Path();
    testing_support::WriteFile((dir / "settings.json").string(), R"({"LevelIndex": 1e400})");
    std::optional<GameRun> first = PlayTwoLevels(dir, {});
    // Uses the same folder with nothing reset, so it starts from whatever the first run left
    // there.
    std::optional<GameRun> second = PlayTwoLevels(dir, {});
    // Must be fatal, since the lines below dereference both results.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->exitCode, 0) << first->output;
    EXPECT_EQ(ErrorLines(first->output).size(), 1u) << first->output;
    EXPECT_EQ(second->exitCode, 0) << second->output;
    EXPECT_TRUE(ErrorLines(second->output).empty()) << second->output;
    // The first run falls back to index 0, plays 0 and 1 and saves 2 as the next, so the second
    // plays {2, 3} and {3, 4}. The parentheses around the vector keep the macro from splitting it
    // at its commas.
    EXPECT_EQ(LevelsPlayed(second->output), (std::vector<std::pair<int, int>>{{2, 3}, {3, 4}}));
}
