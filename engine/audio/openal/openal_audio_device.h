#pragma once
// The audio device on OpenAL Soft: one OpenAL source per voice, one buffer per clip. It opens
// the system's default output for the game, or a loopback device that mixes into memory on
// request, which is how tests hear what the game plays.

#include "engine/audio/audio_device.h"

#include <memory>
#include <vector>

namespace engine {

class OpenAlAudioDevice : public AudioDevice {
  public:
    // Null when the system has no output device.
    static std::unique_ptr<OpenAlAudioDevice> OpenDefault();
    // Stereo float output at sampleRate, rendered by Render only; null without loopback support.
    static std::unique_ptr<OpenAlAudioDevice> OpenLoopback(int sampleRate);
    ~OpenAlAudioDevice() override;

    Voice Play(const ClipRef& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;

    // While silenced (the game lost the player's attention) voices go on and end unheard.
    void Silence(bool silenced);

    // Loopback devices: the next frames of the mix, left and right interleaved. Empty otherwise.
    std::vector<float> Render(int frames);

  private:
    struct Impl;
    explicit OpenAlAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The default output for the game's sound. Null without one: the game stays silent and says so in
// one log line (the sound system's own complaints are kept quiet).
std::unique_ptr<OpenAlAudioDevice> OpenGameAudio();

}  // namespace engine
