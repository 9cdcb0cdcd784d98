#pragma once
// A sound in memory: 16-bit samples, interleaved when there are two channels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    int Frames() const { return channels > 0 ? int(samples.size()) / channels : 0; }
    float Seconds() const { return sampleRate > 0 ? float(Frames()) / float(sampleRate) : 0.f; }
};

// Clips are shared by the sound sets and sources that name them and by the device's buffers.
using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
