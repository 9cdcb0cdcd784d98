#pragma once
// Whole headless races through the immune-run executable: the run, its report and its trace.

#include "tests/support/process.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace race_test {

testing_support::ProcessResult RunGame(const std::vector<std::string>& args);

std::vector<nlohmann::json> JsonLines(const std::string& text);

// A run of whole levels: each level ended and its end screen was closed.
struct LevelsRun {
    testing_support::ProcessResult process;
    nlohmann::json report;  // the --json report, null when stdout held none
    std::string trace;      // the --trace file as written
};

// Plays `levels` levels with the save folder `saveDir` (the trace goes there too) and the
// input given by `extra`: "--autoplay=SKILL", "--script FILE", ...
LevelsRun PlayLevels(const std::string& saveDir, int levels, std::vector<std::string> extra);

// The payloads of the raises of `signal`, in order.
std::vector<int> Payloads(const std::vector<nlohmann::json>& trace, const std::string& signal);

int CountRaises(const std::vector<nlohmann::json>& trace, const std::string& signal);

}  // namespace race_test
