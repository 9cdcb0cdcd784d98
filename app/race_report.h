#pragma once
// Watches the level loop through its signals and keeps one line per level played: index, level
// number, outcome, finishing place, the place the badge showed, race time and rung at the finish.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
class AssetDatabase;
}  // namespace engine

namespace app {

struct LevelResult {
    int index = 0;
    int number = 0;
    bool won = false;
    int place = 0;      // 1 + the rivals that crossed before the player
    int badge = 0;      // the place the badge showed at the finish
    double time = 0.0;  // game seconds from gameplay start to the finish
    int rung = 0;
};

class RaceReport {
  public:
    // Listens from now on; the assets must outlive the report.
    RaceReport(engine::World& world, engine::AssetDatabase& assets);
    ~RaceReport();
    RaceReport(const RaceReport&) = delete;
    RaceReport& operator=(const RaceReport&) = delete;

    // Levels whose end screen has been closed.
    const std::vector<LevelResult>& Finished() const { return finished_; }

    std::string Text() const;
    nlohmann::json Json(int levelSetCount, const std::vector<int>& tutorial) const;

  private:
    struct Listening;
    void OnStart();
    void OnFinishLine();
    void OnOutcome(bool won);
    void OnEndScreenClosed();

    engine::World& world_;
    engine::AssetDatabase& assets_;
    std::optional<LevelResult> current_;
    double startTime_ = 0.0;
    std::vector<LevelResult> finished_;
    std::unique_ptr<Listening> listening_;
};

}  // namespace app
