/*
 * Plays a component's sounds by forwarding to the process's audio device and remembering the
 * voices it returns. `voice_` belongs to the source's own clip and `oneShots_` to the sounds laid
 * over it. The device is fetched anew in each call, so no reference to it outlives a change of
 * device.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/clip_codec.h"
#include "engine/core/math.h"

#include <algorithm>

IMMUNE_REGISTER(engine::AudioSource) {
    type.Field("clip", &engine::AudioSource::clip)
        .Field("volume", &engine::AudioSource::volume)
        .Field("loop", &engine::AudioSource::loop)
        .Handler("Play", &engine::AudioSource::Play)
        .Handler("Stop", &engine::AudioSource::Stop);
}

namespace engine {

void AudioSource::Play() {
    AudioDevice& device = AudioDevice::Instance();
    // Stopping first keeps the source to one voice of its own; before the first Play this is voice
    // 0, which the device ignores.
    device.Stop(voice_);
    voice_ = device.Play(clip, volume, loop);
}

void AudioSource::Stop() {
    AudioDevice& device = AudioDevice::Instance();
    device.Stop(voice_);
    voice_ = 0;
    for (AudioDevice::Voice v : oneShots_) device.Stop(v);
    oneShots_.clear();
}

void AudioSource::SetVolume(float value) {
    // The member clamps what it is given, so the device must get `volume` and not `value`:
    // SetVolume(1.5) sends 1.
    volume = value;
    AudioDevice::Instance().SetVolume(voice_, volume);
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
    AudioDevice& device = AudioDevice::Instance();
    // Only the one-shots still playing are kept, so a long session does not collect them.
    std::erase_if(oneShots_, [&](AudioDevice::Voice v) { return !device.IsPlaying(v); });
    // Voice 0 means that nothing started, so there is nothing to keep for a later Stop.
    if (AudioDevice::Voice v = device.Play(oneShot, Clamp01(volumeScale), false))
        oneShots_.push_back(v);
}

bool AudioSource::IsPlaying() const {
    return AudioDevice::Instance().IsPlaying(voice_);
}

}  // namespace engine
