#pragma once
// Floats in JSON: written as the shortest decimal that reads back to the same float, read with a
// check that the number fits a float.

#include <nlohmann/json.hpp>

#include <string>

namespace game {

// The double to store for f: its shortest decimal form when that converts back to f exactly,
// otherwise f's exact value. Non-finite values pass through (JSON writes them as null).
double JsonFloatValue(float f);

// Reads a finite float; on failure says why in `problem` and leaves `out` alone.
bool ReadJsonFloat(const nlohmann::json& value, float& out, std::string& problem);

}  // namespace game
