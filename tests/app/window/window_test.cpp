// The game in a real window under Xvfb, driven by xdotool as a person with a mouse would: each
// drag reaches the game once, as a press, moves and a release, in screen pixels from the bottom
// left, and the runner steers: the player's body moves sideways the way the finger went (read
// from the trace of its local position). Skipped where Xvfb or xdotool is missing.

#include "tests/support/needs.h"
#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>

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

// The player's body's sideways offset by frame, from the game's trace.
std::map<int, float> BodyOffsets(const std::string& trace) {
    std::map<int, float> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("localPosition")) out[j["frame"]] = j["localPosition"][0];
    }
    return out;
}

// The offset at the last traced frame up to frame (the first one if none is that early).
float OffsetAt(const std::map<int, float>& offsets, int frame) {
    auto it = offsets.upper_bound(frame);
    return it == offsets.begin() ? it->second : std::prev(it)->second;
}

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

TEST(Window, MouseDragsReachTheGameOnceEachAndSteerTheRunnerTheirWay) {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool"})
        if (!std::filesystem::exists(tool)) IMMUNE_SKIP_UNLESS_CI(tool << " is not installed");
    const std::string display = ":" + std::to_string(90 + getpid() % 500);
    const pid_t xvfb =
        Spawn({"/usr/bin/Xvfb", display, "-screen", "0", "800x1400x24", "-nolisten", "tcp"}, {});
    TempDir dir;
    const std::string record = dir.Path() + "/drag.txt";
    const std::string trace = dir.Path() + "/trace.jsonl";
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
        IMMUNE_SKIP_UNLESS_CI("Xvfb did not start on " << display);
    }
    const pid_t game = Spawn(
        {BinaryPath("immune-run"), "--width", "360", "--height", "640", "--save-dir", dir.Path(),
         "--no-analytics", "--record", record, "--trace", trace, "--trace-object", "Player/Body"},
        env);
    auto xdo = [&](std::vector<std::string> args) {
        return RunProcess("/usr/bin/xdotool", args, env);
    };
    const auto found = xdo({"search", "--sync", "--onlyvisible", "--name", "Immune Run"});
    ASSERT_EQ(found.exitCode, 0) << found.err;
    const std::string window = found.out.substr(0, found.out.find('\n'));
    xdo({"windowmove", window, "0", "0"});
    usleep(500000);
    // Right from the middle, then back left past it.
    auto drag = [&](int from, int to) {
        xdo({"mousemove", "--window", window, std::to_string(from), "500"});
        usleep(200000);
        xdo({"mousedown", "1"});
        const int step = to > from ? 10 : -10;
        for (int x = from + step; step > 0 ? x <= to : x >= to; x += step) {
            xdo({"mousemove", "--window", window, std::to_string(x), "500"});
            usleep(30000);
        }
        xdo({"mouseup", "1"});
        usleep(300000);
    };
    drag(180, 300);
    drag(300, 120);
    kill(game, SIGTERM);  // SDL turns it into a quit: the game closes normally
    EXPECT_EQ(Wait(game), 0);
    kill(xvfb, SIGTERM);
    Wait(xvfb);

    // Each drag: its press and release frames, and whether its moves all went one way.
    struct Drag {
        int pressFrame = 0, releaseFrame = 0;
        float lastX = -1.f;
        bool monotonic = true;
    };
    std::vector<Drag> drags;
    for (const Event& e : Events(ReadFile(record))) {
        if (e.kind == "press") {
            drags.push_back({e.frame, 0, e.x, true});
        } else if (!drags.empty() && !drags.back().releaseFrame) {
            Drag& d = drags.back();
            if (e.kind == "release") d.releaseFrame = e.frame;
            if (e.kind != "move") continue;
            const bool right = drags.size() == 1;
            d.monotonic = d.monotonic && (right ? e.x >= d.lastX : e.x <= d.lastX);
            d.lastX = e.x;
            EXPECT_NEAR(e.y, 640 - 500, 2) << "from the bottom left, in the game's pixels";
        }
    }
    ASSERT_EQ(drags.size(), 2u) << ReadFile(record);
    EXPECT_GT(drags[0].lastX, 280.f);
    EXPECT_LT(drags[1].lastX, 140.f);
    const auto offsets = BodyOffsets(ReadFile(trace));
    ASSERT_FALSE(offsets.empty()) << "the trace follows Player/Body";
    const char* names[2] = {"the drag to the right", "the drag to the left"};
    for (int i = 0; i < 2; ++i) {
        const Drag& d = drags[size_t(i)];
        EXPECT_TRUE(d.releaseFrame) << names[i] << " was released";
        EXPECT_TRUE(d.monotonic) << names[i];
        const float moved = OffsetAt(offsets, d.releaseFrame) - OffsetAt(offsets, d.pressFrame);
        EXPECT_GT(i == 0 ? moved : -moved, 0.3f)
            << names[i] << " moves the body that way (moved " << moved << ")";
    }
}

}  // namespace
