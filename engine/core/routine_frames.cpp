/*
 * Hands out coroutine frames from per-thread free lists, one list for each multiple of 64 bytes up
 * to 1024. Take rounds a size up to its class and pops a block; Give must get the same size so
 * that the block returns to the matching list. Empty and oversized requests go straight to the
 * global heap both ways.
 */
#include "engine/core/routine_frames.h"

#include <array>
#include <new>

namespace engine::routine_frames {

namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 16;  // frames up to 1 KB
constexpr int kMadeAtStart = 8;       // blocks of each size a thread starts with

struct FreeBlock {
    FreeBlock* next;
};

class Blocks {
  public:
    Blocks() {
        for (std::size_t c = 0; c < kClasses; ++c)
            for (int i = 0; i < kMadeAtStart; ++i) Push(c, ::operator new(SizeOf(c)));
    }
    ~Blocks() {
        for (FreeBlock*& head : free_)
            while (FreeBlock* b = head) {
                head = b->next;
                ::operator delete(b);
            }
    }
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;

    static bool Pooled(std::size_t size) { return size <= kStep * kClasses; }
    // Sizes 1 to 64 give class 0 and 65 gives class 1, a 128-byte block. Size 0 would wrap around,
    // so callers test for it first.
    static std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }
    static std::size_t SizeOf(std::size_t c) { return (c + 1) * kStep; }

    void* Pop(std::size_t c) {
        FreeBlock* b = free_[c];
        // Allocated at the full class size, not the requested one, so that any frame of this class
        // can reuse it.
        if (!b) return ::operator new(SizeOf(c));
        free_[c] = b->next;
        return b;
    }
    void Push(std::size_t c, void* block) noexcept {
        auto* b = static_cast<FreeBlock*>(block);
        b->next = free_[c];
        free_[c] = b;
    }

  private:
    std::array<FreeBlock*, kClasses> free_{};
};

// Per thread: worlds on threads of their own never share a list.
Blocks& ThisThread() {
    thread_local Blocks blocks;
    return blocks;
}

}  // namespace

void* Take(std::size_t size) {
    if (!Blocks::Pooled(size) || size == 0) return ::operator new(size);
    return ThisThread().Pop(Blocks::ClassOf(size));
}

void Give(void* frame, std::size_t size) noexcept {
    if (!Blocks::Pooled(size) || size == 0) return ::operator delete(frame);
    ThisThread().Push(Blocks::ClassOf(size), frame);
}

}  // namespace engine::routine_frames
