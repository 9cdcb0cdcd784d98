// A binding cycle in scene data: "requestLevel" also bound to the handler that raises it again.
// The game names the chain, refuses the raise that closes the loop, and goes on running.

#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::RunProcess;
using testing_support::WriteFile;

TEST(BindingCycle, IsRefusedWithItsChainAndTheGameGoesOn) {
    testing_support::TempDir dir;
    const fs::path data = fs::path(dir.Path()) / "assets";
    fs::copy(fs::path(IMMUNE_SOURCE_DIR) / "assets", data, fs::copy_options::recursive);
    const std::string scene = (data / "scenes/game.json").string();
    nlohmann::json doc = nlohmann::json::parse(ReadFile(scene));
    doc["bindings"].push_back({{"signal", "requestLevel"},
                               {"target", "LevelManager:LevelManagerDebugger"},
                               {"handler", "ReloadLevelRaise"}});
    WriteFile(scene, doc.dump(1));

    const auto run = RunProcess(testing_support::BinaryPath("immune-run"),
                                {"--headless", "--frames", "240", "--data", data.string(),
                                 "--save-dir", (fs::path(dir.Path()) / "save").string(),
                                 "--no-analytics"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("frames: 240"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("'requestLevel' raised inside its own dispatch 8 deep, a binding cycle "
                           "(requestLevel > requestLevel"),
              std::string::npos)
        << run.err;
}

}  // namespace
