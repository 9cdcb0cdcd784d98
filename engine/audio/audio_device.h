#pragma once
// Where sounds are played: voices, each one clip at a volume, mixed by the backend. A world's
// device is silent unless its shell gives it a real one, so headless runs and tests make no
// sound unless they ask for it.

#include "engine/audio/audio_clip.h"

#include <cstdint>

namespace engine {

class AudioDevice {
  public:
    // Names a voice; 0 is no voice.
    using Voice = uint64_t;

    virtual ~AudioDevice() = default;

    // Starts the clip from its beginning at volume (0 to 1); a looping voice plays until it is
    // stopped. Returns 0 when nothing plays (an empty clip, no free voice).
    virtual Voice Play(const ClipRef& clip, float volume, bool loop) = 0;
    // Stopping a voice that has ended, or voice 0, does nothing.
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    // Holds a voice where it is until Resume gives it back its volume; a held voice still counts
    // as playing. This default, for a device that cannot hold a voice, mutes it instead: it plays
    // on unheard.
    virtual void Pause(Voice voice) { SetVolume(voice, 0.f); }
    virtual void Resume(Voice voice, float volume) { SetVolume(voice, volume); }
};

// Plays nothing: the device of headless runs.
class SilentAudioDevice : public AudioDevice {
  public:
    Voice Play(const ClipRef&, float, bool) override { return 0; }
    void Stop(Voice) override {}
    void SetVolume(Voice, float) override {}
    bool IsPlaying(Voice) const override { return false; }
};

}  // namespace engine
