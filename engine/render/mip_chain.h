#pragma once
// The smaller pictures of a mipmapped RGBA texture, made on the CPU: the software renderer builds
// a mipmap by compiling a blit pipeline on first use, which costs a start a quarter of a second.
// Each level is half the one before (rounded down, at least one pixel), every pixel sampled
// bilinearly at its centre from the level above, as a linear blit samples it; an exact halving
// is the mean of four pixels.

#include <cstdint>
#include <vector>

namespace engine {

struct MipLevel {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Levels 1 to the last (1x1) of a width x height picture of four bytes a pixel, rows in the
// picture's own order; none for a single pixel.
std::vector<MipLevel> MakeMipChain(int width, int height, const uint8_t* rgba);

}  // namespace engine
