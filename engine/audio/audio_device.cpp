/*
 * Keeps the process's device in a function-local static, which exists from its first use on,
 * whatever the order of static initialization.
 */
#include "engine/audio/audio_device.h"

namespace engine {

namespace {

std::unique_ptr<AudioDevice>& Current() {
    static std::unique_ptr<AudioDevice> current;
    return current;
}

}  // namespace

AudioDevice& AudioDevice::Instance() {
    if (!Current()) Current() = std::make_unique<SilentAudioDevice>();
    return *Current();
}

// The previous device is destroyed here, so references from Instance() and voices it handed out
// end with it. Passing null makes the next Instance() create a silent device.
void AudioDevice::SetInstance(std::unique_ptr<AudioDevice> device) {
    Current() = std::move(device);
}

}  // namespace engine
