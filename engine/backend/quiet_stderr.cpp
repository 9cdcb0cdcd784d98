/*
 * Points standard error at /dev/null for the object's life and restores it from a duplicate
 * descriptor; flushing before each switch sends buffered text where it was bound.
 */
#include "engine/backend/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>

namespace engine {

QuietStderr::QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nowhere >= 0) {
        std::fflush(stderr);
        dup2(nowhere, STDERR_FILENO);
    }
    if (nowhere >= 0) close(nowhere);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

}  // namespace engine
