// The game in a real window under Xvfb, driven by xdotool as a person with a mouse would: a drag
// reaches the game once, as a press, moves to the right and a release, in screen pixels from the
// bottom left. Skipped where Xvfb or xdotool is missing.

#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;

namespace {

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Event {
    int frame;
    std::string kind;
    float x, y;
};

std::vector<Event> Events(const std::string& script) {
    std::vector<Event> out;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        Event e;
        if (l >> e.frame >> e.kind >> e.x >> e.y) out.push_back(e);
    }
    return out;
}

TEST(Window, AMouseDragReachesTheGameOnceAsADrag) {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool"})
        if (!std::filesystem::exists(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string display = ":" + std::to_string(90 + getpid() % 500);
    const pid_t xvfb = Spawn({"/usr/bin/Xvfb", display, "-screen", "0", "800x1400x24", "-nolisten", "tcp"}, {});
    TempDir dir;
    const std::string record = dir.Path() + "/drag.txt";
    const std::vector<std::string> env = {"DISPLAY=" + display};
    // Wait for the server: xdotool succeeds once it answers.
    bool up = false;
    for (int i = 0; i < 50 && !up; ++i) {
        up = RunProcess("/usr/bin/xdotool", {"getdisplaygeometry"}, env).exitCode == 0;
        if (!up) usleep(100000);
    }
    if (!up) {
        kill(xvfb, SIGTERM);
        Wait(xvfb);
        GTEST_SKIP() << "Xvfb did not start on " << display;
    }
    const pid_t game = Spawn({BinaryPath("immune-run"), "--width", "360", "--height", "640", "--save-dir", dir.Path(),
                              "--no-analytics", "--record", record},
                             env);
    auto xdo = [&](std::vector<std::string> args) { return RunProcess("/usr/bin/xdotool", args, env); };
    const auto found = xdo({"search", "--sync", "--onlyvisible", "--name", "Immune Run"});
    ASSERT_EQ(found.exitCode, 0) << found.err;
    const std::string window = found.out.substr(0, found.out.find('\n'));
    xdo({"windowmove", window, "0", "0"});
    usleep(500000);
    xdo({"mousemove", "--window", window, "180", "500"});
    usleep(200000);
    xdo({"mousedown", "1"});
    for (int x = 190; x <= 300; x += 10) {
        xdo({"mousemove", "--window", window, std::to_string(x), "500"});
        usleep(30000);
    }
    xdo({"mouseup", "1"});
    usleep(300000);
    kill(game, SIGTERM);  // SDL turns it into a quit: the game closes normally
    EXPECT_EQ(Wait(game), 0);
    kill(xvfb, SIGTERM);
    Wait(xvfb);

    const auto events = Events(ReadFile(record));
    int presses = 0, releases = 0;
    float lastX = -1.f;
    bool rightward = true;
    for (const Event& e : events) {
        presses += e.kind == "press";
        releases += e.kind == "release";
        if (presses == 1 && releases == 0 && e.kind == "move") {
            rightward = rightward && e.x >= lastX;
            lastX = e.x;
            EXPECT_NEAR(e.y, 640 - 500, 2) << "from the bottom left, in the game's pixels";
        }
    }
    EXPECT_EQ(presses, 1) << ReadFile(record);
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(rightward);
    EXPECT_GT(lastX, 280.f);
}

}  // namespace
