#include "engine/display/screen.h"

namespace engine {

namespace {

constexpr vec2 kPortraitPhone{1080.f, 1920.f};

// Shared by every instance, so a reader never mistakes a new screen for the one it saw.
uint64_t nextVersion = 0;

std::unique_ptr<Screen>& Current() {
    static std::unique_ptr<Screen> current;
    return current;
}

}  // namespace

Screen::Screen() : size_(kPortraitPhone), version_(++nextVersion) {}

void Screen::SetSize(vec2 size) {
    if (!(size.x > 0.f && size.y > 0.f) || size == size_) return;
    size_ = size;
    version_ = ++nextVersion;
}

Screen& Screen::Instance() {
    if (!Current()) Current() = std::make_unique<Screen>();
    return *Current();
}

void Screen::SetInstance(std::unique_ptr<Screen> screen) {
    Current() = std::move(screen);
}

}  // namespace engine
