#pragma once
// The desktop's window, offscreen picture, sound and rumble. Their code (SDL, EGL, GL, OpenAL)
// is built into a module that the game opens only when a run asks for one of them, so that a
// headless run maps none of those libraries; a build without the module links the same code in.

#include "app/display.h"

#include <memory>
#include <string>

namespace engine {
class AudioDevice;
class Haptics;
}  // namespace engine

namespace app {

struct DesktopPlatform {
    // Null, with the reason in *why, when the window cannot open (no display, no GLES 3).
    std::unique_ptr<Display> (*openWindow)(int width, int height, std::string* why);
    // Null, with the reason in *why, when no offscreen context can be made.
    std::unique_ptr<Display> (*openOffscreen)(int width, int height, std::string* why);
    // The default sound output; null, saying so in one log line, when there is none.
    std::unique_ptr<engine::AudioDevice> (*openAudio)();
    // While silenced (the window out of the player's sight) voices go on unheard.
    void (*silenceAudio)(bool silenced);
    // The rumble of a game controller.
    std::unique_ptr<engine::Haptics> (*makeHaptics)();
};

// Null, with the reason in *why, when the module cannot be loaded.
const DesktopPlatform* LoadDesktopPlatform(std::string* why);

}  // namespace app

// The module's one entry point.
extern "C" const app::DesktopPlatform* immune_desktop_platform();
