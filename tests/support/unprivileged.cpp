/*
 * Runs a function in a forked child without root rights and brings its string back through a pipe.
 * The parent reads to the end before it waits, so a long result cannot block the child. The exit
 * code then separates a child that stayed root, answered with nullopt, from one that failed.
 */
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

constexpr uid_t kNobody = 65534;
// The exit code of a child that could not drop root.
constexpr int kStillRoot = 125;

}  // namespace

bool DropPrivileges() {
    if (::geteuid() != 0) return true;
    // The user changes last, because changing groups needs the root rights it gives up.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

std::optional<std::string> RunUnprivileged(const std::function<std::string()>& fn) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        if (!DropPrivileges()) ::_exit(kStillRoot);
        std::string result = fn();
        // write may take only part of the data, so the rest is sent again from done.
        for (size_t done = 0; done < result.size();) {
            ssize_t n = ::write(pipeFds[1], result.data() + done, result.size() - done);
            if (n <= 0) ::_exit(1);
            done += size_t(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "cannot start a child process";
        return result;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kStillRoot) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ADD_FAILURE() << "the unprivileged child failed (wait status " << status << ")";
    return result;
}

}  // namespace testing_support
