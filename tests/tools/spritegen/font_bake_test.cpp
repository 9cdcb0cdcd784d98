// immune-spritegen --font-atlas: the committed atlas and metrics are what the tool bakes from the
// committed font, byte for byte.

#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Runs immune-spritegen in its --font-atlas mode as a child process. The first test bakes with the
// default font folder and compares both outputs with kFonts; the second points --fonts at missing
// and broken fonts and checks the exit code, the message and that no output folder appears.
const fs::path kFonts = fs::path(IMMUNE_SOURCE_DIR) / "assets" / "fonts";

TEST(FontBake, TheCommittedAtlasIsExactlyWhatTheToolBakes) {
    TempDir dir;
    const auto run = RunProcess(BinaryPath("immune-spritegen"), {"--font-atlas", dir.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* file : {"Comfortaa-Bold.png", "Comfortaa-Bold.glyphs"})
        EXPECT_EQ(ReadFile(dir.Path() + "/" + file), ReadFile((kFonts / file).string()))
            << file << " differs from a fresh run of immune-spritegen --font-atlas";
}

TEST(FontBake, AMissingOrBrokenFontIsNamedAndNothingIsWritten) {
    TempDir dir;
    // Only "bad" is created. "none" and "out" stay absent on purpose: the first is the missing
    // font folder, the second the witness for the last check.
    fs::create_directories(dir.Path() + "/bad");
    WriteFile(dir.Path() + "/bad/Comfortaa-Bold.ttf", "not a font at all");
    const struct {
        std::vector<std::string> args;
        int code;
        std::string message;
    } cases[] = {
        {{"--font-atlas"}, 2, "name the folder to write the font atlas to"},
        {{"--font-atlas", dir.Path() + "/out", "--fonts", dir.Path() + "/none"},
         2,
         dir.Path() + "/none/Comfortaa-Bold.ttf: cannot read the font"},
        {{"--font-atlas", dir.Path() + "/out", "--fonts", dir.Path() + "/bad"},
         2,
         dir.Path() + "/bad/Comfortaa-Bold.ttf: not a TrueType font"},
        {{"--font-atlas", dir.Path() + "/out", "--sheet"}, 2, "unexpected '--sheet'"},
    };
    for (const auto& c : cases) {
        const auto run = RunProcess(BinaryPath("immune-spritegen"), c.args);
        EXPECT_EQ(run.exitCode, c.code) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Checked once after the loop, since a single refused run that created the folder would leave
    // it behind.
    EXPECT_FALSE(fs::exists(dir.Path() + "/out"));
}

}  // namespace
