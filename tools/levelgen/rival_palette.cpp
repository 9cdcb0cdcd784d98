/*
 * Snaps paces and burst lengths to fixed steps and names each step. The name functions and
 * PaletteAssets share the same rounding, so a name written into a level matches an entry in the
 * asset list.
 */
#include "tools/levelgen/rival_palette.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

int Hundredths(float value) {
    return int(std::lround(value * 100.f));
}

// Rounds instead of truncating, as a float slightly under 0.935 would otherwise give 934. Paces
// need thousandths for their 0.005 steps.
int Thousandths(float value) {
    return int(std::lround(value * 1000.f));
}

}  // namespace

// Counts steps from min: a pace of 0.937 is 27.4 steps above 0.80, rounds to 27 and gives 0.935.
// Values outside the range go to its nearer end.
float PaletteValue(float value, float min, float max, float step) {
    return min + step * std::round((std::clamp(value, min, max) - min) / step);
}

std::string PaceAssetName(float pace) {
    return fmt::format("rivalPace{:04}",
                       Thousandths(PaletteValue(pace, kMinPace, kMaxPace, kPaceStep)));
}

std::string BurstAssetName(float seconds) {
    return fmt::format("rivalBurst{:03}",
                       Hundredths(PaletteValue(seconds, kMinBurst, kMaxBurst, kBurstStep)));
}

nlohmann::ordered_json PaletteAssets() {
    nlohmann::ordered_json assets = nlohmann::ordered_json::array();
    auto add = [&](const std::string& name, float value) {
        assets.push_back({{"type", "SharedFloat"},
                          {"name", name},
                          {"fields", {{"value", double(Thousandths(value)) / 1000.0}}}});
    };
    // The small tolerance keeps float error from dropping the last step: 71 paces, then 9 bursts.
    for (int i = 0; kMinPace + kPaceStep * float(i) <= kMaxPace + 1e-4f; ++i)
        add(PaceAssetName(kMinPace + kPaceStep * float(i)), kMinPace + kPaceStep * float(i));
    for (int i = 0; kMinBurst + kBurstStep * float(i) <= kMaxBurst + 1e-4f; ++i)
        add(BurstAssetName(kMinBurst + kBurstStep * float(i)), kMinBurst + kBurstStep * float(i));
    return {{"assets", assets}};
}

}  // namespace levelgen
