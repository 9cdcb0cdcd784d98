/*
 * Turns an Ogg Vorbis file into an AudioClip by reading it whole and letting stb_vorbis decode it
 * in one call. Failures come back as text beside an empty clip, as with ReadWav.
 */
#include "engine/audio/ogg_file.h"

#include "engine/data/asset_file.h"

#include <fmt/format.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <memory>

namespace engine {

WavRead ReadOgg(const std::filesystem::path& path) {
    AssetFileRead read = ReadAssetFile(path, kMaxWavBytes);
    if (!read.bytes) return {std::nullopt, "cannot read the file: " + read.error};
    const std::string& bytes = *read.bytes;

    int channels = 0, sampleRate = 0;
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 int(bytes.size()), &channels, &sampleRate, &decoded);
    // stb_vorbis allocates the samples with malloc, so they go back through free, on the error
    // returns below as well.
    std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (frames < 0 || !decoded) return {std::nullopt, "not an Ogg Vorbis file"};
    if (channels < 1 || channels > 2)
        return {std::nullopt, fmt::format("{} channels (mono or stereo only)", channels)};
    AudioClip clip;
    clip.name = path.stem().string();
    clip.sampleRate = sampleRate;
    clip.channels = channels;
    // The frame count is per channel: 1000 stereo frames are 2000 interleaved samples.
    clip.samples.assign(decoded, decoded + size_t(frames) * size_t(channels));
    return {std::move(clip), {}};
}

}  // namespace engine
