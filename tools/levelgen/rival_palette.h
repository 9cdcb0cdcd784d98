#pragma once
// The rivals' paces and start bursts as named shared values, one per step, so that a level file
// picks each rival's values by name ("rivalPace0935", "rivalBurst125") and a designer can retune a
// rival by choosing another name.

#include <nlohmann/json.hpp>

#include <string>

namespace levelgen {

// Normal pace factors and start-burst lengths the palette holds, and its steps.
inline constexpr float kMinPace = 0.80f;
inline constexpr float kMaxPace = 1.15f;
inline constexpr float kPaceStep = 0.005f;
inline constexpr float kMinBurst = 0.50f;  // seconds
inline constexpr float kMaxBurst = 2.50f;
inline constexpr float kBurstStep = 0.25f;

// The value on the palette nearest to `pace` (or `seconds`), within its range.
float PaletteValue(float value, float min, float max, float step);

std::string PaceAssetName(float pace);
std::string BurstAssetName(float seconds);

// The asset file holding every value of the palette.
nlohmann::ordered_json PaletteAssets();

}  // namespace levelgen
