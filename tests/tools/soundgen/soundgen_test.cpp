/*
 * Runs immune-soundgen as a process and holds its output against the sounds in the source tree.
 * The first test makes a fresh set in a temporary folder, compares names and then bytes, and
 * decodes each committed file with the engine's own reader to check its length and its quiet ends.
 * The second test checks refusals: exit code 2 for wrong arguments, 1 for a folder that cannot be
 * made.
 */
#include "engine/audio/wav_file.h"
#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

std::set<std::string> WavNames(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".wav") names.insert(e.path().filename().string());
    return names;
}

}  // namespace

TEST(Soundgen, TheCommittedSoundsAreExactlyWhatTheToolWrites) {
    testing_support::TempDir dir;
    const auto run =
        testing_support::RunProcess(testing_support::BinaryPath("immune-soundgen"), {dir.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const fs::path committed = fs::path(IMMUNE_SOURCE_DIR) / "assets" / "sounds";
    // The names must agree before the loop opens each of them in both folders.
    ASSERT_EQ(WavNames(dir.Path()), WavNames(committed));
    for (const std::string& name : WavNames(committed)) {
        EXPECT_EQ(testing_support::ReadFile(dir.Path() + "/" + name),
                  testing_support::ReadFile((committed / name).string()))
            << name << " differs from a fresh run of immune-soundgen";
        // Each one reads back as a sound that starts and ends at rest, without a click.
        engine::WavRead read = engine::ReadWav(committed / name);
        // A file that cannot be decoded has no clip, and the checks below would read through
        // nothing.
        ASSERT_TRUE(read.clip) << name << ": " << read.error;
        EXPECT_GT(read.clip->Seconds(), 0.02f) << name;
        EXPECT_LT(read.clip->Seconds(), 2.f) << name;
        EXPECT_LE(std::abs(int(read.clip->samples.front())), 64) << name;
        EXPECT_LE(std::abs(int(read.clip->samples.back())), 64) << name;
    }
}

TEST(Soundgen, ItNeedsExactlyOneFolder) {
    // The last list has the right number of arguments, but an option is not taken for a folder
    // name.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"a", "b"}, {"--out"}}) {
        const auto run =
            testing_support::RunProcess(testing_support::BinaryPath("immune-soundgen"), args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("Usage: immune-soundgen OUTDIR"), std::string::npos);
    }
    testing_support::TempDir dir;
    // A plain file stands where the path needs a parent folder, so the folder cannot be made.
    testing_support::WriteFile(dir.Path() + "/file", "x");
    const auto blocked = testing_support::RunProcess(testing_support::BinaryPath("immune-soundgen"),
                                                     {dir.Path() + "/file/sounds"});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_NE(blocked.err.find("cannot make the folder"), std::string::npos);
}
