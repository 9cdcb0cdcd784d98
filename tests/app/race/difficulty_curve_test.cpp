// The committed level set's difficulty curve, played by the bot as --balance plays it (docs/
// balance.md): the tutorial needs a steer, then each skill's win rate falls or holds level by
// level, from a gentle start to a hard last level. One skill per test, so that they run side by
// side.

#include "tests/app/race/headless_game.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using race_test::RunGame;

namespace {

constexpr int kRuns = 20;
constexpr int kTutorialLevels = 3;
// Twenty races a level leave a win rate a few races either way of the truth.
constexpr double kNoise = 0.25;

// Win rate by level index at one bot skill.
std::vector<double> WinRates(const char* skill) {
    auto r =
        RunGame({"--headless", "--balance", std::to_string(kRuns), "--skills", skill, "--json"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<double> rates;
    const nlohmann::json report = nlohmann::json::parse(r.out);
    for (const auto& row : report.at("levels")) rates.push_back(row.at("winRate").get<double>());
    EXPECT_GT(rates.size(), std::size_t(kTutorialLevels + 1)) << r.out;
    return rates;
}

// After the tutorial: never more than the noise above the level before.
void ExpectFallingOrHolding(const std::vector<double>& rates) {
    for (std::size_t i = kTutorialLevels + 1; i < rates.size(); ++i)
        EXPECT_LE(rates[i], rates[i - 1] + kNoise) << "level index " << i;
}

}  // namespace

TEST(DifficultyCurve, ARunnerThatNeverSteersWinsNothing) {
    const std::vector<double> rates = WinRates("0");
    for (std::size_t i = 0; i < rates.size(); ++i) EXPECT_EQ(rates[i], 0.0) << "level index " << i;
}

TEST(DifficultyCurve, ACasualPlayerWinsTheTutorialThenLessAndLess) {
    const std::vector<double> rates = WinRates("0.3");
    for (int i = 0; i < kTutorialLevels; ++i) EXPECT_GE(rates[i], 0.85) << "level index " << i;
    ExpectFallingOrHolding(rates);
    EXPECT_GE(rates[kTutorialLevels], 0.8) << "a gentle first race";
    EXPECT_GE(rates.back(), 0.15);
    EXPECT_LE(rates.back(), 0.45) << "a hard last level";
}

TEST(DifficultyCurve, AGoodPlayerWinsMostRacesThroughout) {
    const std::vector<double> rates = WinRates("0.7");
    for (std::size_t i = 0; i < rates.size(); ++i) EXPECT_GT(rates[i], 0.7) << "level index " << i;
    ExpectFallingOrHolding(rates);
}
