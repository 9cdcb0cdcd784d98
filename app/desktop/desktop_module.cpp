// The desktop module's entry point: its window, picture, sound and rumble.

#include "app/desktop/gl_display.h"
#include "app/desktop_platform.h"
#include "engine/audio/openal/openal_audio_device.h"
#include "engine/haptics/sdl/sdl_haptics.h"

namespace {

// Not owned: OpenAudio gives the device to its caller and keeps only this address, so that
// SilenceAudio can reach it later. Null until a device has opened.
engine::OpenAlAudioDevice* audio = nullptr;

std::unique_ptr<engine::AudioDevice> OpenAudio() {
    auto device = engine::OpenGameAudio();
    audio = device.get();
    return device;
}

void SilenceAudio(bool silenced) {
    if (audio) audio->Silence(silenced);
}

std::unique_ptr<engine::Haptics> MakeHaptics() {
    return std::make_unique<engine::SdlHaptics>();
}

// Filled by position, in the field order of DesktopPlatform. The two open functions share one
// type, so swapping them would still compile.
const app::DesktopPlatform kPlatform = {
    &app::GlDisplay::OpenWindow,
    &app::GlDisplay::OpenOffscreen,
    &OpenAudio,
    &SilenceAudio,
    &MakeHaptics,
};

}  // namespace

extern "C" const app::DesktopPlatform* immune_desktop_platform() {
    return &kPlatform;
}
