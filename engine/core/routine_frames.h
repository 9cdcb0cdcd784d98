#pragma once
// Where routines' coroutine frames live: blocks of a few sizes, made when the first routine of a
// thread starts and kept for reuse, so a routine started mid-race (the end panel's delay) takes
// a block rather than a heap allocation. Larger frames, and frames beyond the blocks made, come
// from the heap and join the blocks when they end.

#include <cstddef>

namespace engine::routine_frames {

void* Take(std::size_t size);
void Give(void* frame, std::size_t size) noexcept;

}  // namespace engine::routine_frames
