// Saves killed at random moments: a child plays wins in a tight loop, each win moving three
// progress keys together and logging its event, and is killed with SIGKILL again and again.
// After every kill the settings hold one whole win, never a mix or nothing, and the event log
// holds whole lines once opened again.

#include "engine/analytics/jsonl_analytics.h"
#include "engine/core/log.h"
#include "engine/prefs/file_prefs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "tests/engine/prefs/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kKills = 1000;
// Long enough for the start and a few dozen wins on a memory file system, so kills land all
// over them.
constexpr int kMaxLifeMicroseconds = 600;

json Win(int wins) {
    return {{"LevelIndex", wins}, {"LevelIndexPlayed", wins + 1}, {"TutorialAvailable", wins % 2}};
}

// One batch, as the game saves a win.
void SaveWin(Prefs& prefs, int wins) {
    const json win = Win(wins);
    PrefsBatch batch(prefs);
    for (const auto& [key, value] : win.items()) prefs.SetInt(key, value);
}

[[noreturn]] void PlayWinsUntilKilled(const fs::path& dir, int ready) {
    if (::write(ready, "r", 1) != 1) ::_exit(1);
    FilePrefs prefs(dir);
    JsonlAnalytics analytics(dir);
    for (int wins = prefs.GetInt("LevelIndex", 0) + 1;; ++wins) {
        SaveWin(prefs, wins);
        analytics.TrackProgression(ProgressionStatus::Complete,
                                   fmt::format("Level {:03d}", wins + 1), 0);
    }
}

// Starts a child, lets it live a random while, kills it; false when it did not die by the kill.
bool RunAndKill(const fs::path& dir, std::mt19937& random) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        PlayWinsUntilKilled(dir, fds[1]);
    }
    ::close(fds[1]);
    char ready = 0;
    bool started = pid > 0 && ::read(fds[0], &ready, 1) == 1;
    ::close(fds[0]);
    if (started) ::usleep(useconds_t(random() % kMaxLifeMicroseconds));
    if (pid > 0) ::kill(pid, SIGKILL);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    return started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The file from `offset` on.
std::string ReadFrom(const fs::path& path, size_t offset) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(std::streamoff(offset));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A memory file system when there is one: without disk syncs the loop is tight.
fs::path FastTempBase() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return testing::TempDir();
}

TEST(CrashConsistencyTest, EveryKillLeavesOneWholeWinAndWholeEventLines) {
    test::TempDir dir(FastTempBase());
    const fs::path settings = dir.Path() / "settings.json";
    const fs::path events = dir.Path() / "analytics.jsonl";
    {
        FilePrefs prefs(dir.Path());
        SaveWin(prefs, 0);
    }
    test::WriteFile(events, "");
    std::mt19937 random(20261224);
    int wins = 0;
    size_t checkedBytes = 0;  // the event log up to here was whole lines already
    for (int kill = 0; kill < kKills; ++kill) {
        ASSERT_TRUE(RunAndKill(dir.Path(), random)) << "kill " << kill;

        json saved = json::parse(test::ReadFile(settings), nullptr, false);
        ASSERT_FALSE(saved.is_discarded()) << "kill " << kill << ": " << test::ReadFile(settings);
        ASSERT_TRUE(saved.contains("LevelIndex")) << "kill " << kill << ": " << saved;
        const int savedWins = saved["LevelIndex"];
        ASSERT_EQ(saved, Win(savedWins)) << "kill " << kill;
        ASSERT_GE(savedWins, wins) << "kill " << kill;
        wins = savedWins;

        {
            LogCapture mendWarnings;
            JsonlAnalytics reopened(dir.Path());
        }
        ASSERT_GE(fs::file_size(events), checkedBytes) << "kill " << kill;
        const std::string added = ReadFrom(events, checkedBytes);
        ASSERT_TRUE(added.empty() || added.back() == '\n') << "kill " << kill;
        std::istringstream lines(added);
        for (std::string line; std::getline(lines, line);) {
            json event = json::parse(line, nullptr, false);
            ASSERT_TRUE(event.is_object()) << "kill " << kill << ": " << line;
            EXPECT_EQ(event["status"], "complete");
        }
        checkedBytes += added.size();
    }
    EXPECT_GT(wins, 0);
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("settings.json.corrupt"))
            << entry.path();
}

}  // namespace
}  // namespace engine
