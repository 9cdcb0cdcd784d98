// End to end: broken data that used to crash the game, hang it or pass the check is refused by
// --check and, where the start needs it, by a run, with the file and the place.

#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Runs the built executable as a separate process, so that its exit code, standard output and
// standard error can each be examined.
ProcessResult RunGame(const std::vector<std::string>& args) {
    return RunProcess(BinaryPath("immune-run"), args);
}

// Appends to the end of the scene's binding list and writes the file back. The position matters to
// the cycle case, whose expected message describes the binding that was added last. The folder
// must be a test's own copy, since the file is overwritten.
void AddBinding(const fs::path& data, const nlohmann::json& binding) {
    fs::path scene = data / "scenes/game.json";
    auto doc = nlohmann::json::parse(ReadFile(scene.string()));
    doc["bindings"].push_back(binding);
    WriteFile(scene.string(), doc.dump(1));
}

}  // namespace

// Every case damages its own copy of the bundled assets, then puts it through --check and through
// a one-frame run, so one case cannot affect the next.
TEST(DataCheck, BrokenDataIsRefusedByTheCheckAndByARunWithItsFileAndPlace) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& data)> breakIt;
        // Looked for in the standard output of the check and in the standard error of the run.
        std::string expected;
        // A run reads templates when it first builds them: one it never builds cannot stop it.
        bool runRefuses = true;
    };
    const Case cases[] = {
        {"a number too large for a double",
         [](const fs::path& data) {
             // 1e400 is well-formed JSON but beyond the largest double, about 1.8e308. The
             // expected column 76 is the last character of the number, which starts at column 72.
             WriteFile(
                 (data / "vars/big.json").string(),
                 R"({"assets": [{"type": "SharedFloat", "name": "big", "fields": {"value": 1e400}}]})");
         },
         "assets/vars/big.json: invalid JSON at line 1, column 76: number overflow parsing "
         "'1e400'"},
        {"no scene to start from", [](const fs::path& data) { fs::remove_all(data / "scenes"); },
         "assets/scenes/game.json: the game starts from this scene, but there is no such file"},
        {"a binding cycle",
         [](const fs::path& data) {
             // The handler raises requestLevel, so binding it to requestLevel makes the signal
             // lead back to itself.
             AddBinding(data, {{"signal", "requestLevel"},
                               {"target", "LevelManager:LevelManagerDebugger"},
                               {"handler", "ReloadLevelRaise"}});
         },
         // The binding added last closes the cycle.
         "bindings in a cycle: requestLevel -> LevelManagerDebugger.ReloadLevelRaise on "
         "'LevelManager' raises requestLevel"},
        {"templates multiplying into millions of objects",
         [](const fs::path& data) {
             WriteFile((data / "templates/t0.json").string(),
                       R"({"template": "T0", "root": {"name": "Leaf"}})");
             // Each template holds eight instances of the one below it, so the leaves alone number
             // 8 to the power of the level: 4096 in T4, 32768 in T5 and 2097152 in T7. The limit
             // of 10000 is therefore first passed at T5, with small files throughout.
             for (int level = 1; level <= 7; ++level) {
                 nlohmann::json children = nlohmann::json::array();
                 for (int i = 0; i < 8; ++i)
                     children.push_back({{"instance", "T" + std::to_string(level - 1)}});
                 nlohmann::json t = {{"template", "T" + std::to_string(level)},
                                     {"root", {{"children", children}}}};
                 WriteFile((data / ("templates/t" + std::to_string(level) + ".json")).string(),
                           t.dump());
             }
         },
         "assets/templates/t7.json: building template 'T7' goes over the limit of 10000 objects",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::path data = fs::path(dir.Path()) / "assets";
        fs::copy(fs::path(IMMUNE_SOURCE_DIR) / "assets", data, fs::copy_options::recursive);
        c.breakIt(data);

        auto check = RunGame({"--check", "--data", data.string()});
        // The check must exit with 2, the same code as a run that refuses to start.
        EXPECT_EQ(check.exitCode, 2) << check.out << check.err;
        EXPECT_NE(check.out.find(c.expected), std::string::npos) << check.out;
        EXPECT_NE(check.out.find("data checked: problems found"), std::string::npos);

        auto run = RunGame(
            {"--headless", "--frames", "1", "--data", data.string(), "--save-dir", dir.Path()});
        EXPECT_EQ(run.exitCode, c.runRefuses ? 2 : 0) << run.out << run.err;
        // Comparing two booleans tests both directions: a refused run has to print the message,
        // and a run that goes ahead must not print it.
        EXPECT_EQ(run.err.find(c.expected) != std::string::npos, c.runRefuses) << run.err;
    }
}
