#pragma once
// Runs immune-run in a child process under the limits a player's device may set: a file size
// limit (a full disk) or a user without the power to override file permissions.

#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

namespace saves_test {

struct ChildLimits {
    std::optional<rlim_t> fileSizeBytes{};
    bool unprivileged = false;
};

struct GameRun {
    int exitCode = -1;   // -1 when ended by a signal
    int signal = 0;      // the signal that ended it, 0 for none
    std::string output;  // stdout and stderr, interleaved as written
};

// nullopt when the limits cannot be had here (root that may not become another user, or a
// build or assets that other users cannot reach).
std::optional<GameRun> RunGame(const std::vector<std::string>& args, const ChildLimits& limits);

}  // namespace saves_test
