// A sprite or texture file as the renderer reads it (only PNG, bounded before decoding). What
// decodes is a whole picture of at most the largest size allowed.

#include "engine/core/log.h"
#include "engine/render/gl/image_file.h"
#include "fuzz/fuzz_support.h"

#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchDir scratch;
    scratch.Clear();
    scratch.Write("sprites/fuzz.png", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        const engine::ImagePixels image =
            engine::ReadImageFile(scratch.Path() / "sprites/fuzz.png");
        if (image.width < 1 || image.height < 1 || image.width > engine::kMaxImageSide ||
            image.height > engine::kMaxImageSide ||
            image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
            fuzz::Fail("a decoded picture whose size does not hold");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
