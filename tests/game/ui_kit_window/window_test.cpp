// The game in a real window on a virtual display, played with the mouse: a whole level, the pause
// panel opened and closed by clicks and by the back key, the vibration switch turned off, and a
// restart that finds the switch and the level as they were.

#include "tests/game/ui_kit_window/x_session.h"
#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using window_test::WaitFor;

// The window is a third of the reference layout: 360 x 640 pixels.
constexpr int kWidth = 360, kHeight = 640;
// Window pixels, from the top left, of the places the game scene puts its buttons.
struct Spot {
    int x, y;
};
constexpr Spot kPauseButton{320, 21};       // top right, 120 and 130 in from the corner
constexpr Spot kVibrationSwitch{216, 308};  // the second switch of the pause card
constexpr Spot kResumeButton{180, 368};
constexpr Spot kEndScreenButton{180, 552};  // Continue or Retry, 265 above the bottom

// Signals raised so far, read from the trace the game writes as it goes.
class Trace {
  public:
    explicit Trace(std::string path) : path_(std::move(path)) {}
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);)
            if (auto j = nlohmann::json::parse(line, nullptr, false); !j.is_discarded())
                out.push_back(j);
        return out;
    }
    int Count(const std::string& signal) const {
        int n = 0;
        for (const auto& j : Lines()) n += j["signal"] == signal;
        return n;
    }
    std::optional<int> FirstValue(const std::string& signal) const {
        for (const auto& j : Lines())
            if (j["signal"] == signal && j.contains("value")) return j["value"].get<int>();
        return std::nullopt;
    }
    // Waits until the signal has been raised `times` times in all.
    bool Await(const std::string& signal, int times, std::chrono::seconds patience) const {
        return WaitFor([&] { return Count(signal) >= times; }, patience);
    }

  private:
    std::string path_;
};

nlohmann::json Settings(const std::string& saveDir) {
    std::ifstream in(saveDir + "/settings.json");
    return nlohmann::json::parse(in, nullptr, false);
}

class GameWindow {
  public:
    GameWindow(window_test::XSession& x, const std::string& saveDir, const std::string& name)
        : trace(saveDir + "/" + name + ".trace"),
          log_(saveDir + "/" + name + ".out"),
          game_(
              testing_support::BinaryPath("immune-run"),
              {"--width", std::to_string(kWidth), "--height", std::to_string(kHeight), "--save-dir",
               saveDir, "--trace", saveDir + "/" + name + ".trace", "--no-analytics"},
              {x.Env(), "ALSOFT_DRIVERS=null", "LP_NUM_THREADS=2"}, saveDir + "/" + name + ".out") {
        if (trace.Await("onLevelLoaded", 1, 60s)) window = x.FindWindow("Immune Run", 30s);
    }
    // What the game printed, for failure messages.
    std::string Output() const { return testing_support::ReadFile(log_); }
    int Close() { return game_.Stop(SIGTERM, 20s); }

    Trace trace;
    std::string window;

  private:
    std::string log_;
    window_test::Spawned game_;
};

}  // namespace

TEST(GameWindow, APlayedLevelAndTheVibrationSwitchSurviveARestart) {
    window_test::XSession x;
    ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
    testing_support::TempDir saves;

    int levelAfter = -1;
    {
        GameWindow game(x, saves.Path(), "first");
        ASSERT_FALSE(game.window.empty()) << game.Output();
        ASSERT_EQ(game.trace.FirstValue("dataLoaded"), 0);

        ASSERT_TRUE(x.Click(game.window, kPauseButton.x, kPauseButton.y));
        ASSERT_TRUE(game.trace.Await("onOpenPanel", 1, 30s)) << game.Output();
        ASSERT_TRUE(x.Click(game.window, kVibrationSwitch.x, kVibrationSwitch.y));
        ASSERT_TRUE(game.trace.Await("vibrationClicked", 1, 30s));
        ASSERT_TRUE(
            WaitFor([&] { return Settings(saves.Path()).value("vibrationON", -1) == 0; }, 10s));
        ASSERT_TRUE(x.Click(game.window, kResumeButton.x, kResumeButton.y));
        ASSERT_TRUE(game.trace.Await("onClosePanel", 1, 30s));

        // Steer a little, then let the runner reach the finish.
        ASSERT_TRUE(x.Drag(game.window, 180, 500, 120, 500));
        ASSERT_TRUE(WaitFor(
            [&] { return game.trace.Count("OnLevelWin") + game.trace.Count("OnLevelFail") > 0; },
            180s))
            << game.Output();
        const bool won = game.trace.Count("OnLevelWin") > 0;
        ASSERT_TRUE(game.trace.Await(won ? "OnActivateWinScreen" : "OnActivateLoseScreen", 1, 30s));
        // The end screen eases in; tap until it takes the tap.
        ASSERT_TRUE(WaitFor(
            [&] {
                x.Click(game.window, kEndScreenButton.x, kEndScreenButton.y);
                return game.trace.Await("continueClicked", 1, 1s);
            },
            30s));
        ASSERT_TRUE(game.trace.Await("onLevelLoaded", 2, 30s)) << game.Output();
        levelAfter = won ? 1 : 0;
        EXPECT_EQ(game.Close(), 0) << game.Output();
    }
    const nlohmann::json settings = Settings(saves.Path());
    EXPECT_EQ(settings.value("vibrationON", -1), 0) << settings.dump();
    EXPECT_EQ(settings.value("audioON", -1), 1) << settings.dump();
    EXPECT_EQ(settings.value("LevelIndex", -1), levelAfter) << settings.dump();

    GameWindow again(x, saves.Path(), "second");
    ASSERT_FALSE(again.window.empty()) << again.Output();
    EXPECT_EQ(again.trace.FirstValue("dataLoaded"), levelAfter);
    // The back key opens the panel; closing it saves the switches as the game read them.
    ASSERT_TRUE(x.Key(again.window, "Escape"));
    ASSERT_TRUE(again.trace.Await("onOpenPanel", 1, 30s)) << again.Output();
    ASSERT_TRUE(x.Click(again.window, kResumeButton.x, kResumeButton.y));
    ASSERT_TRUE(again.trace.Await("onClosePanel", 1, 30s));
    EXPECT_EQ(again.Close(), 0) << again.Output();
    EXPECT_EQ(Settings(saves.Path()).value("vibrationON", -1), 0);
}

TEST(GameWindow, HidingTheWindowPausesTheRaceAndItComesBackPaused) {
    window_test::XSession x;
    ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
    testing_support::TempDir saves;
    GameWindow game(x, saves.Path(), "focus");
    ASSERT_FALSE(game.window.empty()) << game.Output();
    ASSERT_TRUE(game.trace.Await("OnGameplayStart", 1, 30s)) << game.Output();
    ASSERT_TRUE(x.Xdotool({"windowunmap", game.window}));
    ASSERT_TRUE(game.trace.Await("focusLost", 1, 30s)) << game.Output();
    ASSERT_TRUE(game.trace.Await("onOpenPanel", 1, 30s)) << game.Output();
    ASSERT_TRUE(x.Xdotool({"windowmap", game.window}));
    // Back in sight it stays paused until the player resumes.
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(game.trace.Count("onClosePanel"), 0);
    ASSERT_TRUE(x.Click(game.window, kResumeButton.x, kResumeButton.y));
    ASSERT_TRUE(game.trace.Await("onClosePanel", 1, 30s)) << game.Output();
    EXPECT_EQ(game.trace.Count("onOpenPanel"), 1);
    EXPECT_EQ(game.Close(), 0) << game.Output();
}

TEST(GameWindow, ABrokenGlDriverIsOneLineAndTheGamePlaysHeadless) {
    window_test::XSession x;
    ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
    testing_support::TempDir saves;
    const auto r = testing_support::RunProcess(testing_support::BinaryPath("immune-run"),
                                               {"--save-dir", saves.Path(), "--frames", "3"},
                                               {x.Env(), "LIBGL_DRIVERS_PATH=/nonexistent",
                                                "GALLIUM_DRIVER=bogus", "ALSOFT_DRIVERS=null"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "frames: 3, level index: 0, level number: 1\n");
    EXPECT_NE(r.err.find("immune-run: no display ("), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}
