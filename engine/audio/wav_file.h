#pragma once
// WAV files of 8- or 16-bit PCM, mono or stereo: the format of the clips in assets/sounds/.

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct WavRead {
    std::optional<AudioClip> clip;
    std::string error;  // what is wrong with the file, when there is no clip
};

// Files above this size are refused rather than read: a clip is a short sound.
constexpr std::uintmax_t kMaxWavBytes = 16u << 20;

// The clip is named after the file without its extension.
WavRead ReadWav(const std::filesystem::path& path);
// 16-bit PCM bytes of a whole file.
std::string EncodeWav(const AudioClip& clip);

}  // namespace engine
