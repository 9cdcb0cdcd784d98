/*
 * Compares an Ogg Vorbis clip with the WAV it was made from, then checks that unusable input gives
 * no clip or a stated reason. Both readers return a clip or an error.
 */
#include "engine/audio/ogg_file.h"

#include "engine/audio/wav_file.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using namespace engine;

namespace {

const std::string kSource = std::string(IMMUNE_SOURCE_DIR) + "/assets/sounds/click_1.wav";
// click_1.wav through oggenc -q 2, as the browser bundle carries it.
const std::string kEncoded = std::string(IMMUNE_SOURCE_DIR) + "/tests/engine/audio/data/click.ogg";

// Root mean square level: samples 3 and -4 give sqrt(25 / 2), about 3.54. The divisor is at least
// 1, so an empty clip gives 0.
double Rms(const AudioClip& clip) {
    double sum = 0.0;
    for (int16_t s : clip.samples) sum += double(s) * double(s);
    return std::sqrt(sum / double(std::max<size_t>(clip.samples.size(), 1)));
}

}  // namespace

TEST(OggFile, DecodesTheClipItWasEncodedFrom) {
    WavRead wav = ReadWav(kSource), ogg = ReadOgg(kEncoded);
    ASSERT_TRUE(wav.clip) << wav.error;
    ASSERT_TRUE(ogg.clip) << ogg.error;
    // The name comes from the file, click.ogg, not from the source click_1.wav.
    EXPECT_EQ(ogg.clip->name, "click");
    EXPECT_EQ(ogg.clip->sampleRate, wav.clip->sampleRate);
    EXPECT_EQ(ogg.clip->channels, wav.clip->channels);
    EXPECT_EQ(ogg.clip->Frames(), wav.clip->Frames());
    // Lossy, but as loud: within a fifth of the original's level.
    EXPECT_NEAR(Rms(*ogg.clip), Rms(*wav.clip), 0.2 * Rms(*wav.clip));
}

TEST(OggFile, WhatIsNotOggVorbisIsRefusedWithTheReason) {
    testing_support::TempDir dir;
    const std::string notOgg = dir.Path() + "/click.ogg";
    // Starts with the Ogg page mark, so those four letters alone must not pass. The temporary
    // stream is closed before the file is read.
    std::ofstream(notOgg, std::ios::binary) << "OggS but nothing after it";
    EXPECT_EQ(ReadOgg(notOgg).error, "not an Ogg Vorbis file");
    EXPECT_EQ(ReadOgg(kSource).error, "not an Ogg Vorbis file");
    EXPECT_NE(ReadOgg(dir.Path() + "/missing.ogg").error.find("cannot read the file"),
              std::string::npos);
    EXPECT_FALSE(ReadOgg(dir.Path()).clip);
}
