#pragma once
// A write past the file size limit (`ulimit -f`) kills the process with SIGXFSZ by default,
// before the stores can report it and go on with their values in memory.

namespace engine {

// Makes such writes fail with EFBIG instead, like those to a full disk. Call once at start-up.
void IgnoreFileSizeSignal();

}  // namespace engine
