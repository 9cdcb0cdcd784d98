#include "tests/app/saves/game_process.h"

#include "tests/support/process.h"
#include "tests/support/unprivileged.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace saves_test {

namespace {

// The exit code of a child that could not take on its limits.
constexpr int kNoLimits = 125;

[[noreturn]] void ExecUnder(const std::string& program, const std::vector<std::string>& args,
                            const ChildLimits& limits, int output) {
    int devNull = ::open("/dev/null", O_RDONLY);
    ::dup2(devNull, 0);
    ::dup2(output, 1);
    ::dup2(output, 2);
    // The game must stand a full disk by itself, whatever its parent ignores.
    std::signal(SIGXFSZ, SIG_DFL);
    if (limits.fileSizeBytes) {
        rlimit limit{*limits.fileSizeBytes, *limits.fileSizeBytes};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kNoLimits);
    }
    // The build and its assets may sit where only their owner can reach them.
    if (limits.unprivileged &&
        (!testing_support::DropPrivileges() || ::access(program.c_str(), X_OK) != 0 ||
         ::access(IMMUNE_SOURCE_DIR "/assets/scenes/game.json", R_OK) != 0))
        ::_exit(kNoLimits);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

}  // namespace

std::optional<GameRun> RunGame(const std::vector<std::string>& args, const ChildLimits& limits) {
    const std::string program = testing_support::BinaryPath("immune-run");
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return GameRun{};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ExecUnder(program, args, limits, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    GameRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return run;
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    if (WIFEXITED(status)) {
        if (WEXITSTATUS(status) == kNoLimits) return std::nullopt;
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

}  // namespace saves_test
