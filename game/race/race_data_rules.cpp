// What a race needs of its data beyond well-formed fields, checked before anything runs.

#include "engine/data/asset_database.h"
#include "engine/data/data_rules.h"
#include "engine/data/template_asset.h"
#include "engine/physics/collider.h"
#include "engine/vars/list_asset.h"
#include "game/race/base_runner_manager.h"
#include "game/race/enemy_movement.h"
#include "game/race/obstacle_manager.h"
#include "game/race/player_track_movvement.h"
#include "game/track/track_follow.h"
#include "game/track/track_info.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

template <class T>
std::vector<T*> AllOf(engine::Object& root) {
    return root.GetComponentsInChildren<T>(true);
}

// Tells whether the template being checked is a level, by looking for its prototype's address
// among the entries of levelSet. Without that list, or for data that is no template, the answer is
// false and LevelsCanBeRaced checks nothing.
bool InLevelSet(const engine::DataCheck& check) {
    auto* levels = check.assets.Find<engine::ObjectList>("levelSet");
    if (!levels || !check.templateAsset) return false;
    const engine::Object* prototype = &check.templateAsset->Prototype();
    return std::any_of(levels->begin(), levels->end(),
                       [&](const auto& item) { return item.Get() == prototype; });
}

}  // namespace

IMMUNE_DATA_RULE(PickupsHaveTheirManager) {
    for (const char* tag : {"Health", "Virus"})
        for (engine::Object* pickup : check.Tagged(root, tag)) {
            // The two parts are tested separately, so a pickup lacking both gets two errors in one
            // pass.
            if (!pickup->GetComponent<game::ObstacleManager>())
                check.Error(*pickup,
                            std::string("a \"") + tag + "\" pickup needs an ObstacleManager");
            if (!pickup->GetComponent<engine::Collider>())
                check.Error(*pickup,
                            std::string("a \"") + tag + "\" pickup needs a trigger collider");
        }
}

// The follower has to sit on the mover's own object: PlayerTrackMovvement looks for it there at
// level load, so one on a child would not be found.
IMMUNE_DATA_RULE(RunnersHaveATrackFollower) {
    auto need = [&](engine::Component& mover) {
        if (!mover.object().GetComponent<game::TrackFollow>())
            check.Error(mover.object(),
                        mover.TypeName() + " needs a TrackFollow on the same object");
    };
    for (auto* m : AllOf<game::PlayerTrackMovvement>(root)) need(*m);
    for (auto* m : AllOf<game::EnemyMovement>(root)) need(*m);
}

// Goes through the base class, so one loop covers PlayerManager and every other manager derived
// from it.
IMMUNE_DATA_RULE(LaddersHaveRungs) {
    for (auto* manager : AllOf<game::BaseRunnerManager>(root))
        if (manager->playerLevels.empty())
            check.Error(manager->object(),
                        manager->TypeName() + " needs at least one rung in playerLevels");
}

// Values a runner's ladder starts from: the rung index (often a shared int that every rival's
// copy starts from) and the pickup counters.
IMMUNE_DATA_RULE(RunnerCountsAreInsideTheirRange) {
    for (auto* manager : AllOf<game::BaseRunnerManager>(root)) {
        const std::string who = manager->TypeName();
        const int rungs = int(manager->playerLevels.size());
        // A manager may have no rung index, which leaves nothing to check. An empty ladder is
        // skipped too, since LaddersHaveRungs already reports it and a range of 0 to -1 would tell
        // nobody anything. For three rungs the message gives the range as 0 to 2.
        if (const engine::SharedInt* rung = manager->RungIndex();
            rung && rungs > 0 && !manager->InLadder(rung->Value()))
            check.Error(manager->object(),
                        fmt::format("{} starts on rung {} (from '{}'), outside its ladder of {} "
                                    "rungs (0 to {})",
                                    who, rung->Value(), rung->name, rungs, rungs - 1));
        auto counter = [&](const char* field, int value, int perStep) {
            // The step size itself is already out of range: with perStep 5, a count of 4 passes
            // and 5 is reported.
            if (value < 0 || value >= perStep)
                check.Error(manager->object(),
                            fmt::format("{}.{} is {}; it counts pickups from 0 to {}", who, field,
                                        value, perStep - 1));
        };
        counter("collectedHealthCount", manager->collectedHealthCount,
                game::BaseRunnerManager::kHealthPerStepUp);
        counter("collectedVirusCount", manager->collectedVirusCount,
                game::BaseRunnerManager::kVirusPerStepDown);
    }
}

IMMUNE_DATA_RULE(LevelsCanBeRaced) {
    // Other templates, such as a single pickup or runner, need no track or finish of their own.
    if (!InLevelSet(check)) return;
    // The end poses look up one object by this tag: with none they throw, and with two the data
    // would not say which is meant.
    if (check.Tagged(root, "EndTrackCenter").size() != 1)
        check.Error(root, "a level needs exactly one object tagged \"EndTrackCenter\"");
    // Unlike the centre, the finish may consist of several tagged objects; one is enough.
    if (check.Tagged(root, "EndTrack").empty())
        check.Error(root, "a level needs a finish tagged \"EndTrack\"");
    auto tracks = check.Tagged(root, "Track");
    // Only the first tagged object is examined, so a TrackInfo on a later one does not count. The
    // empty test comes first because front needs an element.
    if (tracks.empty() || !tracks.front()->GetComponent<game::TrackInfo>())
        check.Error(root, "a level needs an object tagged \"Track\" with a TrackInfo");
}
