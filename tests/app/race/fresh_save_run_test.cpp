// A fresh save folder, then the bot plays on past the end of the level set: trace, report,
// settings and analytics must tell the same story.

#include "tests/app/race/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace race_test;
using testing_support::ReadFile;
using testing_support::TempDir;

namespace {

// Enough for the bot at full skill to pass the end of the set and race on the second pass.
constexpr int kLevels = 14;

// The progress save's rules, replayed from the outcomes alone.
class ProgressRules {
  public:
    ProgressRules(int levelSet, std::vector<int> tutorial)
        : levelSet_(levelSet), tutorial_(std::move(tutorial)) {}

    int Requested() const { return requested_; }
    bool FirstPass() const { return firstPass_; }

    // The index loaded for the current request.
    int Load() {
        // Once cleared, the flag is never set again. It has to be remembered because requests fall
        // back below the set size after the wrap: request 10 in a set of ten loads 3, and the next
        // request is 3 or 4.
        if (requested_ >= levelSet_) firstPass_ = false;
        int index = requested_ % levelSet_;
        if (!firstPass_)
            while (std::ranges::find(tutorial_, index) != tutorial_.end()) ++index;
        return index;
    }

    // Counts on from the index that was loaded, not from the one requested. If request 10 loaded
    // 3, a win asks for 4 and a loss asks for 3 again.
    void End(int loaded, bool won) { requested_ = won ? loaded + 1 : loaded; }

  private:
    int levelSet_;
    std::vector<int> tutorial_;
    int requested_ = 0;
    bool firstPass_ = true;
};

// What the rules expect of the level loop: one request and one load per level run, and one more
// of each for the level asked for when the last end screen closed.
struct ExpectedLoop {
    // Raw indices as requested, before wrapping and skipping; the loads hold what each became, so
    // a request of 10 can stand beside a load of 3.
    std::vector<int> requests;
    std::vector<int> loads;
    bool passedTheSet = false;
};

bool Won(const nlohmann::json& level) {
    return level.at("outcome") == "win";
}

// Takes only the set size, the tutorial list and each outcome from the report. The reported
// indices are left out, so they can be compared with the result independently.
ExpectedLoop Replay(const nlohmann::json& report) {
    ProgressRules rules(report.at("levelSet"), report.at("tutorial"));
    ExpectedLoop loop;
    auto request = [&] {
        loop.requests.push_back(rules.Requested());
        loop.loads.push_back(rules.Load());
        return loop.loads.back();
    };
    for (const auto& level : report.at("levels")) rules.End(request(), Won(level));
    // The last end screen also asks for a level, which is never played, so both lists end one
    // longer than the report: 15 entries for 14 levels.
    request();
    loop.passedTheSet = !rules.FirstPass();
    return loop;
}

// One race as the trace tells it: from OnGameplayStart to the outcome.
struct TracedRace {
    int rivalsAhead = 0;
    bool playerFinished = false;
    // Empty until an outcome signal arrives, which tells an unfinished race from a lost one.
    std::optional<bool> won;
};

// Splits the trace at each OnGameplayStart and credits every later signal to the newest race.
// Signals before the first start are dropped.
std::vector<TracedRace> Races(const std::vector<nlohmann::json>& trace) {
    std::vector<TracedRace> races;
    for (const auto& line : trace) {
        const std::string signal = line.at("signal");
        if (signal == "OnGameplayStart") races.emplace_back();
        if (races.empty()) continue;
        TracedRace& race = races.back();
        // Rivals arriving after the player do not count, so the number is fixed once
        // ReachedEndTrack is seen.
        if (signal == "enemyReachedEndTrack" && !race.playerFinished) ++race.rivalsAhead;
        if (signal == "ReachedEndTrack") race.playerFinished = true;
        if (signal == "OnLevelWin") race.won = true;
        if (signal == "OnLevelFail") race.won = false;
    }
    return races;
}

std::vector<int> Column(const nlohmann::json& levels, const char* key) {
    std::vector<int> column;
    for (const auto& level : levels) column.push_back(level.at(key).get<int>());
    return column;
}

// The game is played once for the whole suite and the tests only read its results, so they may run
// in any order.
class FreshSaveRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<TempDir>();
        run_ = std::make_unique<LevelsRun>(
            PlayLevels(dir_->Path(), kLevels, {"--autoplay=1", "--seed", "3"}));
        trace_ = JsonLines(run_->trace);
    }
    static void TearDownTestSuite() {
        run_.reset();
        dir_.reset();
    }

    // Repeated before each test: a failed assertion here skips the test body, which would
    // otherwise read a missing or short report.
    void SetUp() override {
        ASSERT_EQ(run_->process.exitCode, 0) << run_->process.err;
        ASSERT_TRUE(report().is_object()) << run_->process.out;
        ASSERT_EQ(levels().size(), size_t(kLevels));
    }

    static const nlohmann::json& report() { return run_->report; }
    static const nlohmann::json& levels() { return run_->report.at("levels"); }
    static std::string SaveFile(const char* name) { return dir_->Path() + "/" + name; }

    static inline std::unique_ptr<TempDir> dir_;
    static inline std::unique_ptr<LevelsRun> run_;
    static inline std::vector<nlohmann::json> trace_;
};

TEST_F(FreshSaveRun, IndicesFollowTheProgressRulesFromTheOutcomes) {
    EXPECT_EQ(report().at("levelSet"), 10);
    EXPECT_EQ(report().at("tutorial"), (std::vector<int>{0, 1, 2}));
    const ExpectedLoop loop = Replay(report());
    // Without a wrap, the modulo and the tutorial skipping would go untested and the comparisons
    // below would prove too little.
    ASSERT_TRUE(loop.passedTheSet) << "the run never went past the end of the level set";

    // The final load is left out because no level row belongs to it; the trace did record it, so
    // the comparisons with the trace use the full lists.
    EXPECT_EQ(Column(levels(), "index"),
              std::vector<int>(loop.loads.begin(), loop.loads.end() - 1));
    EXPECT_EQ(Payloads(trace_, "requestLevel"), loop.requests);
    EXPECT_EQ(Payloads(trace_, "dataLoaded"), loop.loads);
}

TEST_F(FreshSaveRun, LevelNumberGrowsByOneAfterEachWinOnly) {
    int expected = 1;
    for (const auto& level : levels()) {
        EXPECT_EQ(level.at("number"), expected) << level;
        // The outcome adds 1 for a win and 0 for a loss, so a level played again keeps its number.
        expected += Won(level);
    }
    EXPECT_EQ(CountRaises(trace_, "unlockedNewLevel"),
              std::ranges::count_if(levels(), [](const auto& level) { return Won(level); }));
}

TEST_F(FreshSaveRun, AnalyticsSendsAStartThenACompleteOrFailPerRun) {
    std::vector<std::string> expected;
    for (const auto& level : levels()) {
        // Pads the number to three digits, so 7 becomes "Level 007".
        const std::string name = fmt::format("Level {:03d}", level.at("number").get<int>());
        expected.push_back("start " + name);
        expected.push_back((Won(level) ? "complete " : "fail ") + name);
    }
    std::vector<std::string> sent;
    for (const auto& event : JsonLines(ReadFile(SaveFile("analytics.jsonl")))) {
        EXPECT_EQ(event.at("score"), 0) << event;
        sent.push_back(event.at("status").get<std::string>() + " " +
                       event.at("name").get<std::string>());
    }
    // Comparing the complete lists also catches events that are missing, doubled or out of order.
    EXPECT_EQ(sent, expected);
}

TEST_F(FreshSaveRun, WinExactlyWhenAtMostTwoRivalsFinishedFirst) {
    const std::vector<TracedRace> races = Races(trace_);
    // Races and report rows are paired by position, which holds only while there are equally many
    // of both.
    ASSERT_EQ(races.size(), levels().size());
    for (size_t i = 0; i < races.size(); ++i) {
        const nlohmann::json& level = levels()[i];
        // Ensures that the outcome is present before it is dereferenced below.
        ASSERT_TRUE(races[i].playerFinished && races[i].won) << "race " << i;
        // Two rivals ahead mean place 3 and still a win; three mean place 4 and a loss.
        EXPECT_EQ(*races[i].won, races[i].rivalsAhead <= 2) << "race " << i;
        EXPECT_EQ(Won(level), *races[i].won) << level;
        EXPECT_EQ(level.at("place"), 1 + races[i].rivalsAhead) << level;
    }
}

TEST_F(FreshSaveRun, SettingsHoldTheLastIndexThePlayedCountAndTheTutorialDone) {
    const ExpectedLoop loop = Replay(report());
    const nlohmann::json& last = levels().back();
    const auto settings = nlohmann::json::parse(ReadFile(SaveFile("settings.json")));
    // The saved index is that of the level loaded after the last end screen, not of the last level
    // played.
    EXPECT_EQ(settings.at("LevelIndex"), loop.loads.back());
    // If the last level had number 12, a win leaves 13 in the settings and a loss leaves 12.
    EXPECT_EQ(settings.at("LevelIndexPlayed"), last.at("number").get<int>() + Won(last));
    EXPECT_EQ(settings.at("TutorialAvailable"), 0);
}

}  // namespace
