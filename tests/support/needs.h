#pragma once
// A test that needs what a machine may lack (a display server, EGL, a user bound by file
// permissions) skips without it, except under CI: a CI run that skipped would show green
// without having drawn or checked anything.

#include <gtest/gtest.h>

#include <cstdlib>

#define IMMUNE_SKIP_UNLESS_CI(reason)                                   \
    do {                                                                \
        if (std::getenv("CI")) GTEST_FAIL() << "CI is set: " << reason; \
        GTEST_SKIP() << reason;                                         \
    } while (false)
