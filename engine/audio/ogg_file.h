#pragma once
// Ogg Vorbis files: how the browser build carries the clips (encoded from the WAVs of
// assets/sounds/ when it is built), decoded whole into 16-bit samples at load.

#include "engine/audio/wav_file.h"

#include <filesystem>

namespace engine {

// As ReadWav: the clip named after the file, or what is wrong with the file.
WavRead ReadOgg(const std::filesystem::path& path);

}  // namespace engine
