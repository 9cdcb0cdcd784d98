#include "engine/display/screen.h"

#include <atomic>

namespace engine {

namespace {

constexpr vec2 kPortraitPhone{1080.f, 1920.f};

// Shared by every instance, so a reader never mistakes a new screen for the one it saw; worlds
// may run on threads of their own.
std::atomic<uint64_t> nextVersion = 0;

}  // namespace

Screen::Screen() : size_(kPortraitPhone), version_(++nextVersion) {}

void Screen::SetSize(vec2 size) {
    if (!(size.x > 0.f && size.y > 0.f) || size == size_) return;
    size_ = size;
    version_ = ++nextVersion;
}

}  // namespace engine
