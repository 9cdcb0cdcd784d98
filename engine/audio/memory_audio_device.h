#pragma once
// Records what was played instead of mixing it: the device for tests of what plays when. A voice
// plays until it is stopped; there is no clock.

#include "engine/audio/audio_device.h"

#include <string>
#include <vector>

namespace engine {

class MemoryAudioDevice : public AudioDevice {
  public:
    struct Played {
        Voice voice;
        std::string clip;
        float volume;
        bool loop;
        bool stopped;
        bool paused;
    };

    Voice Play(const ClipRef& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    void Pause(Voice voice) override;
    void Resume(Voice voice, float volume) override;

    // Every voice started, in order.
    const std::vector<Played>& History() const { return history_; }
    // The clips of the voices still playing (held ones too), in the order they started.
    std::vector<std::string> Playing() const;

  private:
    Played* Find(Voice voice);
    std::vector<Played> history_;
};

}  // namespace engine
