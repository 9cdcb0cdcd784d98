/*
 * Runs programs in the background and gives them a private X display to draw on and be clicked in.
 * XSession starts Xvfb and learns its display number through a pipe; Env() then hands that display
 * to the game and to each xdotool call. Spawned forks a program with its output sent to a file,
 * and Running() both polls it and records its exit, which Stop() and the destructor rely on.
 * WaitFor is the shared polling loop beneath stopping a program and finding a window.
 */
#include "tests/game/ui_kit_window/x_session.h"

#include "tests/support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace window_test {

namespace {

// The result points into the given strings, so they must outlive it unchanged; execve needs the
// null at the end.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

}  // namespace

// The condition is tested before the clock, so one that already holds succeeds even with no
// patience. A slow call to done can overrun the deadline.
bool WaitFor(const std::function<bool()>& done, std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

Spawned::Spawned(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& extraEnv, const std::string& outputFile) {
    // All strings are built before the fork, which leaves the child little more than system calls
    // to make before execve.
    std::vector<std::string> argStrings = {program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = EnvironmentWith(extraEnv);
    auto argv = Pointers(argStrings);
    auto env = Pointers(envStrings);
    pid_ = fork();
    if (pid_ == 0) {
        int in = open("/dev/null", O_RDONLY);
        int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        // Both streams share one open file and its offset, so they do not overwrite each other.
        dup2(out, 2);
        execve(program.c_str(), argv.data(), env.data());
        // Reached only when execve fails; _exit skips the exit handlers and buffers copied from
        // the parent.
        _exit(127);
    }
}

Spawned::~Spawned() {
    if (Started() && !ended_) Stop(SIGKILL, std::chrono::seconds(5));
}

bool Spawned::Running() {
    if (!Started() || ended_) return false;
    int status = 0;
    // A child can be reaped only once, so the result is kept in ended_ and exitCode_ for later
    // calls.
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    ended_ = true;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

int Spawned::Stop(int signal, std::chrono::seconds patience) {
    // A program that ended by itself is not signalled and still reports its own code.
    if (!Running()) return exitCode_;
    kill(pid_, signal);
    if (!WaitFor([this] { return !Running(); }, patience)) {
        kill(pid_, SIGKILL);
        WaitFor([this] { return !Running(); }, std::chrono::seconds(5));
        return -1;
    }
    return exitCode_;
}

// Xvfb picks a free display itself and writes its number to the pipe it is given.
XSession::XSession() {
    int fds[2];
    if (pipe(fds) != 0) return;
    xvfbPid_ = fork();
    if (xvfbPid_ == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Without this the parent would hold the write end open, and the read below would never end if
    // Xvfb died before writing.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
}

XSession::~XSession() {
    // kill with -1 would signal every process the user may signal, so a failed start must stop
    // here.
    if (xvfbPid_ <= 0) return;
    kill(xvfbPid_, SIGTERM);
    int status = 0;
    waitpid(xvfbPid_, &status, 0);
}

bool XSession::Xdotool(const std::vector<std::string>& args) {
    const auto r = testing_support::RunProcess("/usr/bin/xdotool", args, {Env()});
    return r.exitCode == 0;
}

std::string XSession::FindWindow(const std::string& name, std::chrono::seconds patience) {
    std::string id;
    WaitFor(
        [&] {
            const auto r = testing_support::RunProcess(
                "/usr/bin/xdotool", {"search", "--onlyvisible", "--name", name}, {Env()});
            if (r.exitCode != 0 || r.out.empty()) return false;
            // Several matches come one per line and the first is taken.
            id = r.out.substr(0, r.out.find('\n'));
            return true;
        },
        patience);
    return id;
}

bool XSession::Click(const std::string& window, int x, int y) {
    return Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)}) &&
           Xdotool({"click", "1"});
}

bool XSession::Drag(const std::string& window, int fromX, int fromY, int toX, int toY) {
    bool ok =
        Xdotool({"mousemove", "--window", window, std::to_string(fromX), std::to_string(fromY)}) &&
        Xdotool({"mousedown", "1"});
    // A few steps, so that the game sees the finger move over several frames.
    for (int i = 1; ok && i <= 8; ++i) {
        // Multiplying before dividing makes the last step land exactly: from 180 to 120, step 1 is
        // at 173, step 4 at 150 and step 8 at 120.
        ok =
            Xdotool({"mousemove", "--window", window, std::to_string(fromX + (toX - fromX) * i / 8),
                     std::to_string(fromY + (toY - fromY) * i / 8)});
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    // The button is released even after a failed move, so it does not stay held for later input.
    return Xdotool({"mouseup", "1"}) && ok;
}

bool XSession::Key(const std::string& window, const std::string& key) {
    // Keys go where the focus is: a window without a window manager takes it when asked.
    return Xdotool({"windowfocus", "--sync", window}) && Xdotool({"key", key});
}

}  // namespace window_test
