// What the level set needs of its levels, checked by --check so that a designer who adds,
// removes or reorders levels learns of a broken set before playing it.

#include "engine/data/asset_database.h"
#include "engine/data/data_rules.h"
#include "engine/data/template_asset.h"
#include "engine/vars/list_asset.h"
#include "game/flow/level_manager_debugger.h"
#include "game/track/track_json.h"

#include <fmt/format.h>

#include <optional>

namespace {

// Fewer than three rivals could never take the podium from the player; the rivals' colours
// and the place badge are made for at most five.
constexpr int kFewestRivals = 3;
constexpr int kMostRivals = 5;
// Enough pickups to climb the ladder, not so many that the road is a carpet of them.
constexpr int kFewestPickups = 40;
constexpr int kMostPickups = 150;

// Null for an unassigned item and for one whose template is not a TemplateAsset, so callers need a
// single null test.
const engine::TemplateAsset* TemplateOf(const engine::Ref<engine::Object>& item) {
    const engine::Object* prototype = item.Get();
    return prototype ? dynamic_cast<const engine::TemplateAsset*>(prototype->Template()) : nullptr;
}

// The level's index in the level set, or -1.
int LevelIndex(const engine::ObjectList& levels, const engine::TemplateAsset& level) {
    // Matches by identity, not by name. A template listed twice yields its first place, and an
    // unassigned item never matches because its null differs from any level's address.
    for (int i = 0; i < levels.Count(); ++i)
        if (TemplateOf(levels[i]) == &level) return i;
    return -1;
}

// Depth-first search that returns the first "Track" held in the "fields" of an object whose "type"
// is "TrackInfo", however deep it is nested. The result points into `j`, so `j` must outlive it;
// null means no such field was found.
const nlohmann::json* FindTrackField(const nlohmann::json& j) {
    if (j.is_object()) {
        auto type = j.find("type");
        auto fields = j.find("fields");
        if (type != j.end() && *type == "TrackInfo" && fields != j.end() && fields->is_object() &&
            fields->contains("Track"))
            return &fields->at("Track");
        // Also reached by a TrackInfo without a "Track" field: the search goes on through its
        // children.
        for (const auto& [key, value] : j.items())
            if (const nlohmann::json* found = FindTrackField(value)) return found;
    } else if (j.is_array()) {
        for (const auto& value : j)
            if (const nlohmann::json* found = FindTrackField(value)) return found;
    }
    return nullptr;
}

// The length of the track stored in a level's file, as the game measures it.
std::optional<float> TrackLength(const engine::TemplateAsset& level) {
    // No stored track, one that cannot be read and one that cannot be measured all give nullopt.
    // The issues ReadTrack collects are dropped here, and the length rule then makes no
    // comparison.
    const nlohmann::json* stored = FindTrackField(level.Document());
    if (!stored) return std::nullopt;
    game::Track track(engine::vec3(0.f));
    std::vector<game::TrackIssue> issues;
    if (!game::ReadTrack(*stored, track, issues) || !game::IsMeasurable(track)) return std::nullopt;
    return track.Length();
}

const engine::ObjectList* LevelSetOf(const engine::DataCheck& check) {
    return check.assets.Find<engine::ObjectList>("levelSet");
}

}  // namespace

// Judges only templates listed in the level set. Rivals and pickups are counted by tag and checked
// independently, so one level can report several errors. Both limits are inclusive: 30 Health and
// 9 Virus make 39 and fail, while one more of either makes 40 and passes.
IMMUNE_DATA_RULE(LevelsHoldARace) {
    const engine::ObjectList* levels = LevelSetOf(check);
    if (!levels || !check.templateAsset || LevelIndex(*levels, *check.templateAsset) < 0) return;
    const int rivals = int(check.Tagged(root, "Enemy").size());
    if (rivals < kFewestRivals || rivals > kMostRivals)
        check.Error(root, fmt::format("a level of the level set races {} to {} rivals (tagged "
                                      "\"Enemy\"), this one {}",
                                      kFewestRivals, kMostRivals, rivals));
    const int health = int(check.Tagged(root, "Health").size());
    const int virus = int(check.Tagged(root, "Virus").size());
    if (health + virus < kFewestPickups || health + virus > kMostPickups)
        check.Error(root, fmt::format("a level of the level set holds {} to {} pickups, this one "
                                      "{} ({} \"Health\", {} \"Virus\")",
                                      kFewestPickups, kMostPickups, health + virus, health, virus));
    // The total alone does not ensure this: 60 Health and no Virus is within the limits and still
    // fails here.
    if (virus == 0)
        check.Error(root, "a level of the level set holds at least one \"Virus\" pickup");
}

// Compares each level only with its direct predecessor, which is enough to keep the whole set
// growing as long as every track can be measured.
IMMUNE_DATA_RULE(LevelsGrowLongerThroughTheSet) {
    const engine::ObjectList* levels = LevelSetOf(check);
    if (!levels || !check.templateAsset) return;
    const int index = LevelIndex(*levels, *check.templateAsset);
    // Leaves out both the first level, which has no predecessor, and a template outside the set,
    // whose index is -1.
    if (index < 1) return;
    const engine::TemplateAsset* previous = TemplateOf((*levels)[index - 1]);
    if (!previous) return;
    const auto length = TrackLength(*check.templateAsset);
    const auto before = TrackLength(*previous);
    // Equal lengths fail too: 120.0 after 120.0 is reported. The message counts from one, so index
    // 3 is called level 4.
    if (length && before && !(*length > *before))
        check.Error(root, fmt::format("level {} of the level set must be longer than the one "
                                      "before it: its track is {:.1f} units, {}'s {:.1f}",
                                      index + 1, *length, previous->TemplateName(), *before));
}

// Item i of the tutorial list must be i itself. Together with the count check below, this keeps
// every tutorial index inside the set.
IMMUNE_DATA_RULE(TutorialLevelsOpenTheSet) {
    for (auto* manager : root.GetComponentsInChildren<game::LevelManagerDebugger>(true)) {
        const engine::ObjectList* levels = manager->LevelSet();
        const engine::IntList* tutorial = manager->TutorialLevels();
        // Either list may be left unwired; there is then nothing to compare.
        if (!levels || !tutorial) continue;
        const int count = tutorial->Count();
        for (int i = 0; i < count; ++i)
            if ((*tutorial)[i] != i) {
                check.Error(manager->object(),
                            fmt::format("the tutorial levels '{}' must be the first levels of the "
                                        "set in order (0, 1, ...): item {} is {}",
                                        tutorial->name, i, (*tutorial)[i]));
                // One misplaced item usually shifts those after it, so only the first is reported:
                // 0, 1, 3, 4 gives a single error, for item 2.
                break;
            }
        // With five levels, four tutorial levels pass and five fail. If every level were listed,
        // the save manager would find none to move on to and would skip nothing.
        if (count >= levels->Count())
            check.Error(manager->object(),
                        fmt::format("the tutorial levels '{}' ({}) must leave levels of '{}' ({}) "
                                    "to play once the tutorial is over",
                                    tutorial->name, count, levels->name, levels->Count()));
    }
}
