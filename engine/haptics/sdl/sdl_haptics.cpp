/*
 * Turns each vibration into a timed rumble on one controller. Requests first ask Controller() for
 * a handle, which keeps the open one while it is attached and otherwise searches again. Both
 * vibration kinds share Rumble, and a new rumble replaces the one before.
 */
#include "engine/haptics/sdl/sdl_haptics.h"

#include "engine/core/log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

SdlHaptics::SdlHaptics() {
    initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!initialised_) LogWarning("haptics: no game controller support ({})", SDL_GetError());
}

// The controller is closed while its subsystem is still up, and only a successful start is paired
// with a quit, since SDL counts them.
SdlHaptics::~SdlHaptics() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

_SDL_GameController* SdlHaptics::Controller() {
    if (!initialised_) return nullptr;
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    return controller_;
}

bool SdlHaptics::HasDevice() {
    return Controller() != nullptr;
}

// The controller's two motors stand for sharpness: the heavy low one for soft vibrations, the
// light high one for crisp ones.
void SdlHaptics::Rumble(const HapticPulse& pulse) {
    SDL_GameController* controller = Controller();
    if (!controller) return;
    // The two shares add up to 1: strength 0.6 with sharpness 0.7 gives about 11796 on the low
    // motor and 27525 on the high one.
    auto motor = [&](float share) { return Uint16(std::lround(pulse.strength * share * 0xFFFF)); };
    const Uint32 ms = Uint32(std::max(1L, std::lround(pulse.seconds * 1000.f)));
    SDL_GameControllerRumble(controller, motor(1.f - pulse.sharpness), motor(pulse.sharpness), ms);
}

void SdlHaptics::Vibrate(HapticPattern, const HapticPulse& pulse) {
    Rumble(pulse);
}

void SdlHaptics::VibrateContinuous(const HapticPulse& pulse) {
    Rumble(pulse);
}

void SdlHaptics::Stop() {
    if (SDL_GameController* controller = Controller())
        SDL_GameControllerRumble(controller, 0, 0, 0);
}

}  // namespace engine
