/*
 * Builds one result per level from five signals. Gameplay start opens a record, the finish line
 * adds time, place and rung, the outcome adds win and badge, and closing the end screen moves the
 * record to the finished list. Without an open record the later signals are ignored, so a start
 * has to come first.
 */
#include "app/race_report.h"

#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"
#include "game/flow/level_data.h"
#include "game/race/player_manager.h"
#include "game/race/player_position_manager.h"

#include <fmt/format.h>

#include <functional>

namespace app {

namespace {

// A name missing from the database reads as 0.
int IntValue(const engine::AssetDatabase& db, const char* name) {
    auto* v = db.Find<engine::SharedInt>(name);
    return v ? v->Value() : 0;
}

}  // namespace

// The report's listeners, removed when it goes.
struct RaceReport::Listening {
    std::vector<std::pair<engine::Signal*, engine::ListenerId>> ids;
    // The callbacks capture the report, so they have to leave the signals before it is gone.
    ~Listening() {
        for (auto& [signal, id] : ids) signal->RemoveListener(id);
    }
    // A signal that isn't found is skipped without a message, and its step then never runs.
    void Listen(engine::AssetDatabase& db, const char* name, std::function<void()> fn) {
        if (auto* s = db.Find<engine::Signal>(name))
            ids.push_back({s, s->AddListener(std::move(fn), "race report")});
    }
};

RaceReport::RaceReport(engine::World& world, engine::AssetDatabase& assets)
    : world_(world), assets_(assets), listening_(std::make_unique<Listening>()) {
    listening_->Listen(assets, "OnGameplayStart", [this] { OnStart(); });
    listening_->Listen(assets, "ReachedEndTrack", [this] { OnFinishLine(); });
    listening_->Listen(assets, "OnLevelWin", [this] { OnOutcome(true); });
    listening_->Listen(assets, "OnLevelFail", [this] { OnOutcome(false); });
    listening_->Listen(assets, "OnHideEndGamePanel", [this] { OnEndScreenClosed(); });
}

// Defaulted here because unique_ptr needs the complete Listening type to delete it.
RaceReport::~RaceReport() = default;

// Replaces a record still open, so a level restarted before its end screen closes leaves no line
// for the first try.
void RaceReport::OnStart() {
    current_ = LevelResult{};
    current_->index = IntValue(assets_, "currentLevel");
    current_->number = IntValue(assets_, "levelsPlayed");
    startTime_ = world_.time.time;
}

void RaceReport::OnFinishLine() {
    if (!current_) return;
    current_->time = world_.time.time - startTime_;
    auto* levelData = assets_.Find<game::LevelData>("levelData");
    // Two rivals already across give place 3; without level data the place is 1.
    current_->place = 1 + (levelData ? levelData->countOfEnemiesReachedEnd : 0);
    if (auto* manager = world_.FindComponent<game::PlayerManager>(true);
        manager && manager->currentLevel)
        current_->rung = manager->currentLevel->Value();
}

// The ranking's index is stored one higher, so index 2 becomes badge 3; without a ranking the
// badge stays 0.
void RaceReport::OnOutcome(bool won) {
    if (!current_) return;
    current_->won = won;
    // The ranking froze in this same dispatch, before this listener.
    if (auto* ranking = world_.FindComponent<game::PlayerPositionManager>(true))
        current_->badge = ranking->index + 1;
}

void RaceReport::OnEndScreenClosed() {
    if (!current_) return;
    finished_.push_back(*current_);
    current_.reset();
}

std::string RaceReport::Text() const {
    std::string out = "index level outcome place badge   time rung\n";
    for (const auto& r : finished_)
        out += fmt::format("{:>5} {:>5} {:>7} {:>5} {:>5} {:>6.2f} {:>4}\n", r.index, r.number,
                           r.won ? "win" : "fail", r.place, r.badge, r.time, r.rung);
    return out;
}

// Times are rounded to milliseconds: 12.34567 becomes 12.346.
nlohmann::json RaceReport::Json(int levelSetCount, const std::vector<int>& tutorial) const {
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& r : finished_)
        levels.push_back({{"index", r.index},
                          {"number", r.number},
                          {"outcome", r.won ? "win" : "fail"},
                          {"place", r.place},
                          {"badge", r.badge},
                          {"time", std::round(r.time * 1000.0) / 1000.0},
                          {"rung", r.rung}});
    return {{"levelSet", levelSetCount}, {"tutorial", tutorial}, {"levels", levels}};
}

}  // namespace app
