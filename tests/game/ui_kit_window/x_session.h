#pragma once
// A virtual X display (Xvfb) for the window tests, the programs started on it, and mouse and
// keyboard input through xdotool.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace window_test {

// A program running in the background; stopped (SIGKILL) with the object unless it ended.
class Spawned {
  public:
    Spawned(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& extraEnv, const std::string& outputFile);
    ~Spawned();
    Spawned(const Spawned&) = delete;
    Spawned& operator=(const Spawned&) = delete;

    bool Started() const { return pid_ > 0; }
    // Sends the signal and waits for the exit; the exit code, or -1 for a death by signal.
    int Stop(int signal, std::chrono::seconds patience);
    bool Running();

  private:
    int pid_ = -1;
    int exitCode_ = -1;
    bool ended_ = false;
};

class XSession {
  public:
    XSession();
    ~XSession();

    // Empty when no display could be started.
    const std::string& Display() const { return display_; }
    std::string Env() const { return "DISPLAY=" + display_; }
    // The id of the first visible window of that name, waiting for it; empty when none came.
    std::string FindWindow(const std::string& name, std::chrono::seconds patience);
    // xdotool with these arguments on this display; true when it succeeded.
    bool Xdotool(const std::vector<std::string>& args);
    // A click of the left button at window pixels from the top left.
    bool Click(const std::string& window, int x, int y);
    bool Drag(const std::string& window, int fromX, int fromY, int toX, int toY);
    bool Key(const std::string& window, const std::string& key);

  private:
    std::string display_;
    int xvfbPid_ = -1;
};

// Polls `done` every 50 ms until it holds or `patience` runs out.
bool WaitFor(const std::function<bool()>& done, std::chrono::seconds patience);

}  // namespace window_test
