/*
 * Runs a program to its end and returns what it wrote. RunProcess forks, sends the child's output
 * to two temporary files, waits, then reads and removes them. Files rather than pipes let the
 * parent wait first, since the child cannot block on a full pipe.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testing_support {

std::string BinaryPath(const std::string& name) {
    // The fallback is relative, so it depends on the working directory.
    const char* dir = std::getenv("IMMUNE_BIN_DIR");
    return (std::filesystem::path(dir ? dir : "build/release/bin") / name).string();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv) {
    char outPath[] = "/tmp/immune-proc-out-XXXXXX";
    char errPath[] = "/tmp/immune-proc-err-XXXXXX";
    int outFd = mkstemp(outPath);
    int errFd = mkstemp(errPath);
    ProcessResult result;
    if (outFd < 0 || errFd < 0) return result;

    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
    // These pointers lead into the strings, so both string lists are finished first: growing one
    // later could move its text. execve needs the closing null.
    std::vector<char*> env;
    for (auto& s : envStrings) env.push_back(s.data());
    env.push_back(nullptr);
    std::vector<std::string> argStrings = {program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid == 0) {
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        execve(program.c_str(), argv.data(), env.data());
        // Reached only when execve fails; _exit skips the exit handlers and buffers inherited from
        // the parent.
        _exit(127);
    }
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    close(outFd);
    close(errFd);
    // A failed fork or a child ended by a signal gives -1.
    result.exitCode = pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    std::remove(outPath);
    std::remove(errPath);
    return result;
}

}  // namespace testing_support
