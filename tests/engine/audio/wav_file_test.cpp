/*
 * Checks the WAV encoder and reader through real files in a temporary directory. A clip written by
 * EncodeWav has to come back unchanged from ReadWav, and byte strings assembled by hand cover what
 * the encoder is not asked to produce here. Those strings grow from the inside out: little-endian
 * fields make a format chunk, chunks are joined, and the RIFF header goes around them last because
 * it holds their total size. A refused file gives no clip and an error text, which is matched by a
 * fragment.
 */
#include "engine/audio/wav_file.h"

#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

using namespace engine;

namespace {

AudioClip Ramp(int channels) {
    AudioClip clip;
    clip.name = "ramp";
    clip.sampleRate = 22050;
    clip.channels = channels;
    // Neighbouring samples differ, so a dropped, repeated or swapped one breaks the comparison.
    for (int i = 0; i < 200 * channels; ++i) clip.samples.push_back(int16_t(i * 150 - 15000));
    return clip;
}

std::string Le32(uint32_t v) {
    std::string s;
    // Lowest byte first whatever the host's order: 1000 (0x3e8) becomes e8 03 00 00.
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
    return s;
}

std::string Le16(uint16_t v) {
    return std::string{char(v & 0xff), char(v >> 8)};
}

std::string FormatChunk(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    // The 16 is the size of the fields after it. The two derived ones are bytes per second and per
    // frame: 88200 and 2 for 44100 Hz, mono, 16 bits.
    return "fmt " + Le32(16) + Le16(tag) + Le16(channels) + Le32(rate) +
           Le32(rate * channels * bits / 8) + Le16(uint16_t(channels * bits / 8)) + Le16(bits);
}

std::string Riff(const std::string& chunks) {
    // The size counts "WAVE" and the chunks but not the 8 bytes before them, hence the 4.
    return "RIFF" + Le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks;
}

}  // namespace

TEST(WavFile, WrittenClipsReadBackSampleForSample) {
    testing_support::TempDir dir;
    for (int channels : {1, 2}) {
        const AudioClip clip = Ramp(channels);
        const std::string path = dir.Path() + "/ramp.wav";
        testing_support::WriteFile(path, EncodeWav(clip));
        WavRead read = ReadWav(path);
        ASSERT_TRUE(read.clip) << read.error;
        EXPECT_EQ(read.clip->name, "ramp");
        EXPECT_EQ(read.clip->sampleRate, 22050);
        EXPECT_EQ(read.clip->channels, channels);
        EXPECT_EQ(read.clip->samples, clip.samples);
        EXPECT_EQ(read.clip->Frames(), 200);
    }
}

TEST(WavFile, EightBitSamplesAndUnknownChunksAreRead) {
    testing_support::TempDir dir;
    const std::string path = dir.Path() + "/tick.wav";
    // A "LIST" chunk of odd size (padded) before the data, as editors write them.
    testing_support::WriteFile(
        path, Riff(FormatChunk(1, 1, 8000, 8) + "LIST" + Le32(3) + "abc" + std::string(1, '\0') +
                   "data" + Le32(3) + std::string{char(0), char(128), char(255)}));
    WavRead read = ReadWav(path);
    ASSERT_TRUE(read.clip) << read.error;
    // Eight-bit samples are unsigned around 128 and scale by 256: 255 gives (255 - 128) * 256 =
    // 32512.
    EXPECT_EQ(read.clip->samples, (std::vector<int16_t>{-32768, 0, 32512}));
}

TEST(WavFile, BrokenFilesAreRefusedWithTheReason) {
    const std::string pcm = FormatChunk(1, 1, 44100, 16);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"not a WAV", "hello, this is text", "no RIFF/WAVE header"},
        {"float samples", Riff(FormatChunk(3, 1, 44100, 32) + "data" + Le32(0)), "not PCM"},
        {"24-bit", Riff(FormatChunk(1, 1, 44100, 24) + "data" + Le32(0)), "24-bit"},
        {"surround", Riff(FormatChunk(1, 6, 44100, 16) + "data" + Le32(0)), "6 channels"},
        {"odd rate", Riff(FormatChunk(1, 1, 100, 16) + "data" + Le32(0)), "100 Hz"},
        {"data first", Riff("data" + Le32(2) + "ab" + pcm), "before the format"},
        {"cut short", Riff(pcm + "data" + Le32(1000) + "abcd"), "runs past the end"},
        {"no data", Riff(pcm), "no sample data"},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.Path() + "/bad.wav";
        testing_support::WriteFile(path, c.bytes);
        WavRead read = ReadWav(path);
        EXPECT_FALSE(read.clip) << c.what;
        // Matching the reason keeps a case from passing because the file was refused for something
        // else.
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
    }
    EXPECT_NE(ReadWav(dir.Path() + "/missing.wav").error.find("cannot read"), std::string::npos);
}

TEST(WavFile, OnlyARegularFileOfASoundsSizeIsRead) {
    testing_support::TempDir dir;
    const std::string fifo = dir.Path() + "/fifo.wav", zero = dir.Path() + "/zero.wav";
    // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const std::string& path : {fifo, zero, dir.Path()})
        EXPECT_NE(ReadWav(path).error.find("not a regular file"), std::string::npos) << path;
    const std::string big = dir.Path() + "/big.wav";
    testing_support::WriteFile(big, "");
    // One byte past the limit, the smallest size that must be refused.
    std::filesystem::resize_file(big, kMaxWavBytes + 1);
    EXPECT_NE(ReadWav(big).error.find("over the limit"), std::string::npos);
}
