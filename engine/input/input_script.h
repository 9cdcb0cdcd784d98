#pragma once
// The text form of a run's pointer input, for tests, replays and autoplay:
//
//   # comments run to the end of the line
//   screen 1080 1920
//   0 press 540 300
//   5 move 600 310.5
//   9 release 600 310.5
//
// The screen line comes first, each side 1 to 100000 pixels; then one event per line, frames
// never going backwards, positions in pixels from the bottom left, at most one screen size off
// the screen on any side.

#include "engine/input/pointer_event.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputScript {
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    glm::vec2 screenSize{0.0f};
    std::vector<PointerEvent> events;

    // Every problem is logged as "<source>:<line>: <problem>"; none is returned then.
    static std::optional<InputScript> Parse(std::string_view text, const std::string& source);
    static std::optional<InputScript> Load(const std::filesystem::path& path);

    std::string Format() const;
    // Logs and returns false when the file cannot be written.
    bool Save(const std::filesystem::path& path) const;
};

}  // namespace engine
