// A sound file as a SoundSet or an AudioSource names it: a clip read from sounds/. A clip that
// reads has whole frames of a rate and layout the players take.

#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "fuzz/fuzz_support.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchDir scratch;
    scratch.Clear();
    scratch.Write("sounds/fuzz.wav", std::string_view(reinterpret_cast<const char*>(data), size));
    const engine::WavRead read = engine::ReadWav(scratch.Path() / "sounds/fuzz.wav");
    if (read.clip.has_value() == !read.error.empty()) fuzz::Fail("a clip and an error, or neither");
    if (read.clip) {
        const engine::AudioClip& clip = *read.clip;
        if ((clip.channels != 1 && clip.channels != 2) || clip.sampleRate < 8000 ||
            clip.sampleRate > 192000 || clip.samples.size() % size_t(clip.channels) != 0)
            fuzz::Fail("a clip the players cannot take");
    }
    return 0;
}
