// Closing the game while the win panel is still open keeps the won level: the next start is the
// next level, as if the panel had been closed.

#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace {

// Starts the game with nobody to close its end panel, waits for the first win, then asks it to
// close with the signal and returns its exit status. The runner is dragged to the right once, to
// the hearts the first level sets out beside its centre lane: a runner that never steers does
// not win it.
int CloseOnFirstWin(const std::string& saveDir, int quitSignal) {
    const std::string trace = saveDir + "/trace.jsonl";
    const std::string script = saveDir + "/steer.txt";
    testing_support::WriteFile(script, "screen 720 1280\n10 press 360 900\n20 move 720 900\n");
    const std::string program = testing_support::BinaryPath("immune-run");
    const std::vector<std::string> args = {"--headless", "--save-dir", saveDir,   "--no-analytics",
                                           "--script",   script,       "--trace", trace,
                                           "--frames",   "1000000"};
    pid_t pid = ::fork();
    if (pid == 0) {
        int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(trace) &&
            testing_support::ReadFile(trace).find("\"signal\":\"OnLevelWin\"") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, quitSignal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

}  // namespace

TEST(CloseWhileWon, TheWonLevelIsKeptWhateverClosesTheGame) {
    for (int quitSignal : {SIGTERM, SIGINT, SIGHUP}) {
        testing_support::TempDir dir;
        const int status = CloseOnFirstWin(dir.Path(), quitSignal);
        EXPECT_TRUE(WIFEXITED(status)) << "signal " << quitSignal;
        const auto saved =
            nlohmann::json::parse(testing_support::ReadFile(dir.Path() + "/settings.json"));
        EXPECT_EQ(saved.value("LevelIndex", -1), 1) << saved.dump();
        EXPECT_EQ(saved.value("LevelIndexPlayed", -1), 2) << saved.dump();  // the number shown next
    }
}
