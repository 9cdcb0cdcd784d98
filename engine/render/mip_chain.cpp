/*
 * Shrinks an RGBA picture level by level down to 1x1, reading each level from the one before.
 * MakeMipChain picks a path per step: a four-pixel average when both sides halve evenly, otherwise
 * bilinear sampling at positions that Taps works out for each axis. A 5x4 picture is resampled to
 * 2x2, then averaged to 1x1.
 */
#include "engine/render/mip_chain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

constexpr int kChannels = 4;

// Where a destination pixel's centre falls among the source pixels along one axis: the two
// pixels either side and the weight of the second.
struct Tap {
    int first, second;
    float weight;
};

std::vector<Tap> Taps(int source, int destination) {
    std::vector<Tap> taps(static_cast<size_t>(destination));
    const float scale = float(source) / float(destination);
    for (int i = 0; i < destination; ++i) {
        // Going from 5 pixels to 2 the scale is 2.5: pixel 0 falls at 0.75 (pixels 0 and 1, weight
        // 0.75) and pixel 1 at 3.25 (pixels 3 and 4, weight 0.25).
        const float at = std::max((float(i) + 0.5f) * scale - 0.5f, 0.f);
        const int first = std::min(int(at), source - 1);
        // At the far edge both taps name the last pixel, so nothing past it is read.
        taps[size_t(i)] = {first, std::min(first + 1, source - 1), at - float(first)};
    }
    return taps;
}

// A level's pixels, read in place.
struct Picture {
    int width, height;
    const uint8_t* rgba;
};

// Both sides of above must be exactly twice width and height, because rows 2y and 2y + 1 are read
// without clamping.
MipLevel HalveExactly(const Picture& above, int width, int height) {
    MipLevel level{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * kChannels)};
    const size_t row = size_t(above.width) * kChannels;
    for (int y = 0; y < height; ++y) {
        const uint8_t* top = above.rgba + size_t(2 * y) * row;
        const uint8_t* bottom = top + row;
        uint8_t* out = level.rgba.data() + size_t(y) * size_t(width) * kChannels;
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < kChannels; ++c) {
                const size_t left = size_t(2 * x) * kChannels + size_t(c);
                // Adding 2 before dividing rounds to nearest: 10, 11, 11, 11 sum to 43 and give
                // 11, where plain division gives 10. Four times 255 still gives 255.
                const unsigned sum = unsigned(top[left]) + top[left + kChannels] + bottom[left] +
                                     bottom[left + kChannels];
                out[size_t(x) * kChannels + size_t(c)] = uint8_t((sum + 2) / 4);
            }
    }
    return level;
}

MipLevel Resample(const Picture& above, int width, int height) {
    MipLevel level{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * kChannels)};
    const std::vector<Tap> across = Taps(above.width, width), down = Taps(above.height, height);
    auto at = [&](int x, int y, int c) {
        return float(
            above.rgba[(size_t(y) * size_t(above.width) + size_t(x)) * kChannels + size_t(c)]);
    };
    for (int y = 0; y < height; ++y) {
        const Tap& v = down[size_t(y)];
        for (int x = 0; x < width; ++x) {
            const Tap& h = across[size_t(x)];
            for (int c = 0; c < kChannels; ++c) {
                const float upper = at(h.first, v.first, c) * (1.f - h.weight) +
                                    at(h.second, v.first, c) * h.weight;
                const float lower = at(h.first, v.second, c) * (1.f - h.weight) +
                                    at(h.second, v.second, c) * h.weight;
                const float value = upper * (1.f - v.weight) + lower * v.weight;
                level.rgba[(size_t(y) * size_t(width) + size_t(x)) * kChannels + size_t(c)] =
                    uint8_t(std::lround(std::clamp(value, 0.f, 255.f)));
            }
        }
    }
    return level;
}

}  // namespace

// rgba must hold width * height * 4 bytes; it is read only for the first level made.
std::vector<MipLevel> MakeMipChain(int width, int height, const uint8_t* rgba) {
    std::vector<MipLevel> chain;
    if (width <= 0 || height <= 0) return chain;
    Picture above{width, height, rgba};
    while (above.width > 1 || above.height > 1) {
        // The minimum of 1 lets the longer side go on shrinking alone: 4x1 gives 2x1, then 1x1,
        // both resampled because a side of 1 cannot halve.
        const int w = std::max(above.width / 2, 1), h = std::max(above.height / 2, 1);
        const bool exact = w * 2 == above.width && h * 2 == above.height;
        chain.push_back(exact ? HalveExactly(above, w, h) : Resample(above, w, h));
        // A level's pixels stay where they are when the chain grows.
        above = {w, h, chain.back().rgba.data()};
    }
    return chain;
}

}  // namespace engine
