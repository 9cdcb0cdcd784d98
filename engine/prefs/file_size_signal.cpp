/*
 * Sets one signal disposition for the whole process, shared by all its threads.
 */
#include "engine/prefs/file_size_signal.h"

#include <csignal>

namespace engine {

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace engine
