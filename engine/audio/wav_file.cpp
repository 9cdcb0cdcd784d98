/*
 * Reads and writes WAV files as 16-bit samples in memory. ReadWav loads the bytes and Decode walks
 * the chunks, letting ReadFormat check the layout before the sample data is converted. Inside, an
 * empty string means success and any other text is the error, which ReadWav passes on without a
 * clip. EncodeWav goes the other way with a fixed header.
 */
#include "engine/audio/wav_file.h"

#include "engine/data/asset_file.h"

#include <fmt/format.h>

#include <cstring>
#include <string_view>

namespace engine {

namespace {

// Little-endian, as RIFF stores numbers: 44 AC 00 00 is 44100. There is no bounds check here;
// callers make sure the bytes exist.
uint32_t U32(std::string_view b, size_t at) {
    auto byte = [&](size_t i) { return uint32_t(uint8_t(b[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

uint16_t U16(std::string_view b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

void PutU16(std::string& out, uint16_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

constexpr uint16_t kPcm = 1;
constexpr uint16_t kExtensible = 0xFFFE;

// The error, or empty when the format chunk describes a PCM layout this reader takes.
std::string ReadFormat(std::string_view chunk, Format& f) {
    if (chunk.size() < 16) return "the format chunk is too short";
    // Needs 26 bytes to reach the sub-format. A shorter extensible header keeps its own tag and is
    // turned down below as format 65534.
    uint16_t tag = U16(chunk, 0);
    // An extensible header names the real format in the first two bytes of its sub-format.
    if (tag == kExtensible && chunk.size() >= 26) tag = U16(chunk, 24);
    f.channels = U16(chunk, 2);
    f.sampleRate = int(U32(chunk, 4));
    f.bits = U16(chunk, 14);
    if (tag != kPcm) return fmt::format("format {} is not PCM: save the sound as 16-bit PCM", tag);
    if (f.channels != 1 && f.channels != 2)
        return fmt::format("{} channels: only mono and stereo sounds are played", f.channels);
    if (f.bits != 8 && f.bits != 16)
        return fmt::format("{}-bit samples: save the sound as 16-bit PCM", f.bits);
    if (f.sampleRate < 8000 || f.sampleRate > 192000)
        return fmt::format("sample rate {} Hz is outside 8000 to 192000", f.sampleRate);
    return {};
}

std::string Decode(std::string_view bytes, AudioClip& clip) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return "not a WAV file (no RIFF/WAVE header)";
    Format format;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const size_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        // Subtracting keeps a huge size from wrapping the sum; body is at most bytes.size() by the
        // loop condition.
        if (size > bytes.size() - body) return fmt::format("chunk '{}' runs past the end", id);
        const std::string_view chunk = bytes.substr(body, size);
        if (id == "fmt ") {
            if (std::string e = ReadFormat(chunk, format); !e.empty()) return e;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return "the sample data comes before the format";
            const size_t width = size_t(format.bits / 8) * size_t(format.channels);
            // Rounds down, so a cut-off last frame is dropped: 10 bytes of 16-bit stereo, 4 per
            // frame, give 2 frames.
            const size_t frames = chunk.size() / width;
            clip.sampleRate = format.sampleRate;
            clip.channels = format.channels;
            clip.samples.resize(frames * size_t(format.channels));
            // 8-bit WAV samples are unsigned with silence at 128, so they are centred and scaled
            // up: 128 becomes 0 and 255 becomes 32512.
            for (size_t i = 0; i < clip.samples.size(); ++i)
                clip.samples[i] = format.bits == 16 ? int16_t(U16(chunk, i * 2))
                                                    : int16_t((int(uint8_t(chunk[i])) - 128) << 8);
            return {};
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    return haveFormat ? "no sample data" : "no format chunk";
}

}  // namespace

WavRead ReadWav(const std::filesystem::path& path) {
    AssetFileRead read = ReadAssetFile(path, kMaxWavBytes);
    if (!read.bytes) return {std::nullopt, "cannot read the file: " + read.error};
    AudioClip clip;
    clip.name = path.stem().string();
    if (std::string e = Decode(*read.bytes, clip); !e.empty()) return {std::nullopt, e};
    return {std::move(clip), {}};
}

std::string EncodeWav(const AudioClip& clip) {
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    std::string out = "RIFF";
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk and 8 of data header
    // make 36. With 400 sample bytes it says 436, in a file of 444.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, kPcm);
    PutU16(out, uint16_t(clip.channels));
    PutU32(out, uint32_t(clip.sampleRate));
    // Bytes per second, then bytes per frame: 176400 and 4 for 44100 Hz stereo.
    PutU32(out, uint32_t(clip.sampleRate * clip.channels * 2));
    PutU16(out, uint16_t(clip.channels * 2));
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    for (int16_t s : clip.samples) PutU16(out, uint16_t(s));
    return out;
}

}  // namespace engine
