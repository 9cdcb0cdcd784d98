/*
 * Plays an object's own clip on voice_ and its one-shots on voices of their own, all through the
 * world's audio device. Update watches for the time scale reaching or leaving 0; Hold then pauses
 * the earlier voices and lists them in held_, from which Release resumes them. Each start records
 * whether it fell in a pause, so that Hold can tell the two kinds apart.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/clip_codec.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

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
    AudioDevice& device = world().audio();
    device.Stop(voice_);
    voice_ = device.Play(clip, volume, loop);
    voiceStartedInPause_ = world().time.timeScale == 0.f;
}

void AudioSource::Stop() {
    AudioDevice& device = world().audio();
    device.Stop(voice_);
    voice_ = 0;
    for (const OneShot& s : oneShots_) device.Stop(s.voice);
    oneShots_.clear();
    // Forgotten as well, so the end of a pause does not try to resume voices stopped here.
    held_.clear();
}

void AudioSource::Update() {
    const bool paused = world().time.timeScale == 0.f;
    // Acts only on the change, so held_ is filled once per pause.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused)
        Hold();
    else
        Release();
}

// The click that opened the pause panel came after the time scale went to 0: only the sounds of
// the game are held.
void AudioSource::Hold() {
    AudioDevice& device = world().audio();
    if (device.IsPlaying(voice_) && !voiceStartedInPause_) held_.push_back({voice_, volume, false});
    for (const OneShot& s : oneShots_)
        if (!s.startedInPause && device.IsPlaying(s.voice)) held_.push_back(s);
    for (const OneShot& s : held_) device.Pause(s.voice);
}

void AudioSource::Release() {
    AudioDevice& device = world().audio();
    // The own clip resumes at the volume set now, which may have changed during the pause; a
    // one-shot keeps its starting volume.
    for (const OneShot& s : held_)
        device.Resume(s.voice, s.voice == voice_ ? float(volume) : s.volume);
    held_.clear();
}

void AudioSource::SetVolume(float value) {
    volume = value;
    world().audio().SetVolume(voice_, volume);
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
    AudioDevice& device = world().audio();
    // Only the one-shots still playing are kept, so a long session does not collect them.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !device.IsPlaying(s.voice); });
    const float v = Clamp01(volumeScale);
    // Voice 0 means nothing plays, so it is not listed.
    if (AudioDevice::Voice voice = device.Play(oneShot, v, false))
        oneShots_.push_back({voice, v, world().time.timeScale == 0.f});
}

bool AudioSource::IsPlaying() const {
    return world().audio().IsPlaying(voice_);
}

}  // namespace engine
