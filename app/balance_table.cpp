/*
 * Race results are summed into a grid of tallies, one per level and skill position, and averages
 * are worked out only when a report is asked for. Text and Json walk the same grid in the same
 * order, so both list the same rows. Add must run before either has rows to show.
 */
#include "app/balance_table.h"

#include <fmt/format.h>

#include <cmath>

namespace app {

namespace {

// Skills as typed: 0.3, not the nearest float's digits.
double Rounded(float skill) {
    // Widened to double, 0.3f is about 0.300000012; times 1000 it rounds to 300, and dividing
    // gives 0.3.
    return std::round(double(skill) * 1000.0) / 1000.0;
}

}  // namespace

void BalanceTable::Add(int level, size_t skill, const LevelResult& result) {
    // Rows grow on demand: level 3 on an empty table makes four, the first three without tallies.
    // A negative level would wrap to a huge index.
    if (tallies_.size() <= size_t(level)) tallies_.resize(size_t(level) + 1);
    auto& row = tallies_[size_t(level)];
    // Only a new row changes here; later calls keep its sums. The index below is unchecked, so
    // skill must be less than the number of skills.
    row.resize(skills_.size());
    Tally& t = row[skill];
    t.runs += 1;
    t.wins += result.won;
    t.placeSum += result.place;
    t.badgeMismatches += result.place != result.badge;
    t.timeSum += result.time;
}

std::string BalanceTable::Text() const {
    std::string text = "index  skill  win rate  mean place  mean time  badge off\n";
    for (size_t level = 0; level < tallies_.size(); ++level)
        for (size_t skill = 0; skill < tallies_[level].size(); ++skill) {
            const Tally& t = At(level, skill);
            // A tally without runs would divide by zero below.
            if (t.runs == 0) continue;
            text += fmt::format("{:>5}  {:>5.2f}  {:>7.0f}%  {:>10.2f}  {:>9.1f}  {:>9}\n", level,
                                skills_[skill], 100.0 * t.wins / t.runs,
                                double(t.placeSum) / t.runs, t.timeSum / t.runs, t.badgeMismatches);
        }
    int runs = 0;
    for (const auto& row : tallies_)
        for (const Tally& t : row) runs += t.runs;
    text += fmt::format("badge and place disagreed in {} of {} races\n", BadgeMismatches(), runs);
    return text;
}

nlohmann::json BalanceTable::Json(int runsPerLevel) const {
    nlohmann::json rows = nlohmann::json::array();
    for (size_t level = 0; level < tallies_.size(); ++level)
        for (size_t skill = 0; skill < tallies_[level].size(); ++skill) {
            const Tally& t = At(level, skill);
            if (t.runs == 0) continue;
            // The cast keeps the fraction: 3 wins in 4 runs give 0.75, where integers would give
            // 0.
            rows.push_back({{"index", level},
                            {"skill", Rounded(skills_[skill])},
                            {"runs", t.runs},
                            {"winRate", double(t.wins) / t.runs},
                            {"meanPlace", double(t.placeSum) / t.runs},
                            {"meanTime", t.timeSum / t.runs},
                            {"badgeMismatches", t.badgeMismatches}});
        }
    nlohmann::json skills = nlohmann::json::array();
    for (float s : skills_) skills.push_back(Rounded(s));
    // Every skill is listed, even one without rows, and runsPerLevel is the caller's figure, not a
    // count from the tallies.
    return {{"runsPerLevel", runsPerLevel}, {"skills", skills}, {"levels", rows}};
}

int BalanceTable::BadgeMismatches() const {
    int n = 0;
    for (const auto& row : tallies_)
        for (const Tally& t : row) n += t.badgeMismatches;
    return n;
}

}  // namespace app
