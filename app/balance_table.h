#pragma once
// The figures of a balance run: per level and bot skill, the win rate, mean place and race time,
// and how many races ended with a badge that disagreed with the finishing place.

#include "app/race_report.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace app {

class BalanceTable {
  public:
    explicit BalanceTable(std::vector<float> skills) : skills_(std::move(skills)) {}

    void Add(int level, size_t skill, const LevelResult& result);

    // One row per level and skill, levels first.
    std::string Text() const;
    nlohmann::json Json(int runsPerLevel) const;
    // Races whose badge at the finish showed another place than the outcome's.
    int BadgeMismatches() const;

  private:
    struct Tally {
        int runs = 0, wins = 0, placeSum = 0, badgeMismatches = 0;
        double timeSum = 0.0;
    };
    const Tally& At(size_t level, size_t skill) const { return tallies_[level][skill]; }

    std::vector<float> skills_;
    std::vector<std::vector<Tally>> tallies_;  // by level, then skill
};

}  // namespace app
