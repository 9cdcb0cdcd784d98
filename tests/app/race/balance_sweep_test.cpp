// A short balance sweep over every level of the committed set and four bot skills: the badge at
// the finish shows the place the outcome was decided on, and a better bot does at least as well
// on every level. The long sweep is documented in docs/balance.md.

#include "tests/app/race/headless_game.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

using race_test::RunGame;

namespace {

const std::vector<double> kSkills = {0, 0.3, 0.7, 1};

// Rows by level index, then skill.
std::map<int, std::map<double, nlohmann::json>> Rows(const nlohmann::json& report) {
    std::map<int, std::map<double, nlohmann::json>> rows;
    for (const auto& row : report.at("levels"))
        rows[row.at("index").get<int>()][row.at("skill").get<double>()] = row;
    return rows;
}

}  // namespace

TEST(BalanceSweep, BadgeShowsThePlaceOfTheOutcomeAndABetterBotDoesAtLeastAsWell) {
    auto r = RunGame({"--headless", "--balance", "2", "--skills", "0,0.3,0.7,1", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json report = nlohmann::json::parse(r.out);
    ASSERT_EQ(report.at("levels").size(), 10 * kSkills.size());
    for (const auto& row : report.at("levels"))
        EXPECT_EQ(row.at("badgeMismatches"), 0) << row.dump();

    std::map<double, double> wins, time;
    for (const auto& [level, bySkill] : Rows(report)) {
        SCOPED_TRACE("level index " + std::to_string(level));
        ASSERT_EQ(bySkill.size(), kSkills.size());
        for (size_t i = 0; i + 1 < kSkills.size(); ++i) {
            const nlohmann::json& weaker = bySkill.at(kSkills[i]);
            const nlohmann::json& better = bySkill.at(kSkills[i + 1]);
            SCOPED_TRACE("skill " + better.at("skill").dump() + " against " +
                         weaker.at("skill").dump());
            EXPECT_GE(better.at("winRate").get<double>(), weaker.at("winRate").get<double>());
            // Give or take one place: two races per level and skill are a small sample.
            EXPECT_LE(better.at("meanPlace").get<double>(),
                      weaker.at("meanPlace").get<double>() + 1.0);
        }
        for (double skill : kSkills) {
            wins[skill] += bySkill.at(skill).at("winRate").get<double>();
            time[skill] += bySkill.at(skill).at("meanTime").get<double>();
        }
    }
    // Over the set: skill 0 loses most, each step up wins more and gets there sooner, the best
    // wins nearly all.
    EXPECT_LT(wins[0], 5.0);
    EXPECT_LT(wins[0], wins[0.3]);
    EXPECT_LT(wins[0.3], wins[0.7]);
    EXPECT_LE(wins[0.7], wins[1]);
    EXPECT_GE(wins[1], 9.0);
    EXPECT_GT(time[0], time[0.3]);
    EXPECT_GT(time[0.3], time[0.7]);
    EXPECT_GE(time[0.7], time[1]);
}
