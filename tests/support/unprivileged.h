#pragma once
// Permission tests as a player would meet them: root (as in CI) reads and writes whatever it
// likes, so the code under test runs in a child process as "nobody".

#include <functional>
#include <optional>
#include <string>

namespace testing_support {

// In a child process: drops root to "nobody". True when the process now obeys file permissions.
bool DropPrivileges();

// Runs fn in a child process that obeys file permissions and returns what fn returned; nullopt
// when no such child could be made (root that may not change its user).
std::optional<std::string> RunUnprivileged(const std::function<std::string()>& fn);

}  // namespace testing_support
