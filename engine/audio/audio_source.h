#pragma once
// An audio player on an object: its own clip, which a new Play replaces, and one-shots that play
// over it and over each other. Sounds are not placed in the world: every source plays straight
// to the speakers. Disabling or destroying the source stops everything it plays. While the game
// is paused (a time scale of 0) the sounds that were playing when the pause began are held, and go
// on when it ends; sounds started during the pause (the pause panel's clicks) play as usual.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"
#include "engine/data/limited.h"
#include "engine/data/type_registry.h"
#include "engine/data/unit_interval.h"

#include <vector>

namespace engine {

class AudioSource : public Component {
  public:
    ClipRef clip;
    // Set from code it is clamped to 0..1 and reaches the playing clip at once.
    Limited<float, UnitInterval> volume = 1.f;
    bool loop = false;

    // The clip from its beginning, replacing what this source's own clip was playing.
    void Play();
    void Stop();
    void SetVolume(float value);
    // The clip once at volumeScale (0 to 1), beside whatever plays; the source's own clip and
    // volume stay as they are.
    void PlayOneShot(const ClipRef& oneShot, float volumeScale);
    // Whether the source's own clip is playing.
    bool IsPlaying() const;

    void OnDisable() override { Stop(); }
    void Update() override;

  private:
    struct OneShot {
        AudioDevice::Voice voice;
        float volume;
        bool startedInPause;
    };
    void Hold();
    void Release();

    AudioDevice::Voice voice_ = 0;
    bool voiceStartedInPause_ = false;
    std::vector<OneShot> oneShots_;
    // What the pause under way holds: empty while the game runs.
    std::vector<OneShot> held_;
    bool paused_ = false;
};

}  // namespace engine
