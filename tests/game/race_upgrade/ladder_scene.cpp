/*
 * Builds the ladder tests' world from JSON: a player and two rivals that climb the same three
 * rungs, a row of pickups and a health bar. The constructor lets a test patch the scene before it
 * loads; the accessors then raise pickup signals and read back rung, props, effects and animation
 * triggers by runner name. The player works on the shared assets, the rivals on their own local
 * copies of the signals, and the accessors hide that difference. Tests patch the JSON by index, so
 * the order of objects, components and bindings is part of the contract.
 */
#include "tests/game/race_upgrade/ladder_scene.h"

#include "engine/anim/animator.h"
#include "engine/tween/tween_system.h"
#include "engine/vars/shared_value.h"
#include "game/flow/level_data.h"
#include "game/race/base_runner_manager.h"
#include "game/race/enemy_manager.h"
#include "tests/game/race_pickups/effect_probe.h"

namespace ladder_test {

using nlohmann::json;

namespace {

// A kind followed by a rung number is a trigger name, such as "walk1", so these words must match
// the ones the ladder writes. The order of both lists is also the order in which triggers and
// props are reported.
const std::vector<std::string> kKinds = {"idle", "walk", "cheer", "lose"};
const std::vector<std::string> kProps = {"Cap", "Cape", "Crown"};
constexpr int kRungs = 3;

// Props are addressed with `prefix` in front: "Player/" in the scene, "" in the template.
json Ladder(const std::string& prefix) {
    // One row per rung, so it needs as many rows as kRungs. Going from rung 0 to 1 keeps Cap and
    // adds Cape; rung 2 drops both for Crown, so a climb covers props being kept, added and
    // removed.
    const std::vector<std::vector<std::string>> shown = {{"Cap"}, {"Cap", "Cape"}, {"Crown"}};
    json rungs = json::array();
    for (int i = 0; i < kRungs; ++i) {
        const std::string n = std::to_string(i);
        json props = json::array();
        for (const auto& prop : shown[size_t(i)]) props.push_back(prefix + prop);
        rungs.push_back({{"levelName", "Rung " + n},
                         {"idleAnimation", "idle" + n},
                         {"walkAnimation", "walk" + n},
                         {"cheersAnimation", "cheer" + n},
                         {"loseAnimation", "lose" + n},
                         {"speedMultiplier", "speed"},
                         {"playerHang", props}});
    }
    return rungs;
}

// The props start inactive, so a prop found active later was switched on by the running game code
// and not by the scene.
json RunnerChildren() {
    json children = json::array();
    for (const auto& prop : kProps) children.push_back({{"name", prop}, {"active", false}});
    children.push_back({{"name", "UpgradeFX"}});
    children.push_back({{"name", "Label"}, {"components", {{{"type", "Text"}}}}});
    return children;
}

// Three rungs of four kinds make 12 triggers, and cheerFace is the thirteenth. The graph has one
// state and no transitions that could use a trigger up.
json Assets() {
    json triggers = json::array();
    for (int i = 0; i < kRungs; ++i)
        for (const auto& kind : kKinds)
            triggers.push_back({{"name", kind + std::to_string(i)}, {"type", "Trigger"}});
    triggers.push_back({{"name", "cheerFace"}, {"type", "Trigger"}});
    json assets =
        json::array({{{"type", "AnimatorController"},
                      {"name", "Runner"},
                      {"fields",
                       {{"graph",
                         {{"parameters", triggers},
                          {"layers", {{{"name", "Body"}, {"states", {{{"name", "Idle"}}}}}}}}}}}},
                     {{"type", "LevelData"}, {"name", "levelData"}},
                     {{"type", "SharedInt"}, {"name", "currentLevel"}},
                     {{"type", "SharedInt"}, {"name", "rivalLevel"}},
                     {{"type", "SharedFloat"}, {"name", "speed"}, {"fields", {{"value", 1.0}}}},
                     {{"type", "ObjectList"}, {"name", "allObstacles"}}});
    // Names are case sensitive: CollectedHealth and CollectedVirus go to the player,
    // collectedHealth and collectedVirus to the rivals. Merging a pair would mix up whose pickup
    // was counted.
    for (const char* signal :
         {"onLevelLoaded", "onLevelChanged", "rivalLevelChanged", "CollectedHealth",
          "CollectedVirus", "collectedHealth", "collectedVirus", "barStep"})
        assets.push_back({{"type", "Signal"}, {"name", signal}});
    return {{"assets", assets}};
}

// A local binding listens to the runner's own copy of the signal, a plain one to the shared asset.
json Bind(const std::string& signal, const std::string& target, const std::string& handler,
          bool local = false) {
    return {{"signal", signal}, {"target", target}, {"handler", handler}, {"local", local}};
}

// Paths here are relative to the rival: ":Animator" is a component on its root, "UpgradeFX" a
// child and "." the root itself. Everything is bound locally except onLevelLoaded, which is shared
// so that one raise starts both rivals.
json RivalTemplate() {
    return {{"template", "Rival"},
            {"root",
             {{"tag", "Enemy"},
              {"components",
               {{{"type", "Animator"}, {"fields", {{"controller", "Runner"}}}},
                {{"type", "EnemyAnimationManager"}, {"fields", {{"animator", ":Animator"}}}},
                {{"type", "EnemyManager"},
                 {"fields",
                  {{"playerLevels", Ladder("")},
                   {"currentLevel", "rivalLevel"},
                   {"onLevelChanged", "rivalLevelChanged"},
                   {"pivot", "."},
                   {"enemyNameText", "Label:Text"}}}},
                {{"type", "EnemyUpgradeLevelManager"}, {"fields", {{"upgradeFX", "UpgradeFX"}}}}}},
              {"children", RunnerChildren()}}},
            {"bindings",
             {Bind("rivalLevelChanged", ":EnemyUpgradeLevelManager", "OnUpgradeLevelChanged", true),
              Bind("rivalLevelChanged", ":EnemyAnimationManager", "OnUpgradeLevelChanged", true),
              Bind("collectedHealth", ":EnemyManager", "CollectedHealth", true),
              Bind("collectedVirus", ":EnemyManager", "CollectedVirus", true),
              Bind("onLevelLoaded", ":EnemyManager", "OnLevelLoaded")}}};
}

// Object 0 is the player, 1 and 2 the rivals, 3 the pickups; the player's component 2 is its
// PlayerManager, and bindings 2 and 3 lead to its upgrade and animation managers. The tests'
// patches use these numbers, so new entries belong at the end of their list.
json Scene() {
    json pickups = json::array();
    // The size is read before the push, so the pickups stand at z 0 to 4. The three Health tags
    // give the health bar its three steps.
    for (const char* tag : {"Health", "Virus", "Health", "Virus", "Health"})
        pickups.push_back({{"name", tag}, {"tag", tag}, {"position", {0, 0, pickups.size()}}});
    return {
        {"scene", "ladder"},
        {"objects",
         {{{"name", "Player"},
           {"tag", "Player"},
           {"components",
            {{{"type", "Animator"}, {"fields", {{"controller", "Runner"}}}},
             {{"type", "AnimationManager"},
              {"fields", {{"animator", "Player:Animator"}, {"currentLevelData", "levelData"}}}},
             {{"type", "PlayerManager"},
              {"fields",
               {{"playerLevels", Ladder("Player/")},
                {"currentLevel", "currentLevel"},
                {"currentLevelData", "levelData"},
                {"onLevelChanged", "onLevelChanged"}}}},
             {{"type", "PlayerUpgradeManager"},
              {"fields", {{"currentLevelData", "levelData"}, {"upgradeFX", "Player/UpgradeFX"}}}}}},
           {"children", RunnerChildren()}},
          {{"instance", "Rival"}, {"name", "Rival1"}},
          {{"instance", "Rival"}, {"name", "Rival2"}},
          {{"name", "Pickups"},
           {"components",
            {{{"type", "ObstaclesHandler"}, {"fields", {{"allObstaclesAtom", "allObstacles"}}}}}},
           {"children", pickups}},
          {{"name", "HUD"},
           {"children",
            {{{"name", "Bar"},
              {"components",
               {{{"type", "Image"}},
                {{"type", "HealthBar"},
                 {"fields",
                  {{"fillImage", "HUD/Bar:Image"}, {"allObstacles", "allObstacles"}}}}}}}}}}}},
        {"bindings",
         {Bind("onLevelLoaded", "Player:PlayerManager", "OnLevelLoaded"),
          Bind("onLevelLoaded", "HUD/Bar:HealthBar", "OnLevelLoad"),
          Bind("onLevelChanged", "Player:PlayerUpgradeManager", "OnUpgradeLevelChanged"),
          Bind("onLevelChanged", "Player:AnimationManager", "OnUpgradeLevelChanged"),
          Bind("CollectedHealth", "Player:PlayerManager", "CollectedHealth"),
          Bind("CollectedVirus", "Player:PlayerManager", "CollectedVirus"),
          Bind("barStep", "HUD/Bar:HealthBar", "OnLevelChanged")}}};
}

bool IsPlayer(const std::string& runner) {
    return runner == "Player";
}

}  // namespace

// Assets and the template come before the scene, which refers to both by name. The patch is
// applied to the finished JSON just before loading, and an empty function means no patch, since
// calling one would throw.
LadderScene::LadderScene(const std::function<void(json&)>& patch, bool expectProblems) {
    t.world.AddSystem<engine::TweenSystem>();
    t.LoadAssets(Assets());
    t.AddTemplate(RivalTemplate());
    json scene = Scene();
    if (patch) patch(scene);
    t.LoadScene(scene, expectProblems);
    // A scene loaded for its problems gets no probes, as its objects may be incomplete.
    // EffectPlays therefore cannot be used on it.
    if (expectProblems) return;
    for (const char* runner : {"Player", "Rival1", "Rival2"})
        pickups_test::EffectProbe::On(Get(std::string(runner) + "/UpgradeFX"));
}

// A wrong path throws with its name, so a mistyped runner fails the test there instead of through
// a null pointer.
engine::Object& LadderScene::Get(const std::string& path) const {
    engine::Object* o = t.world.Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

// The shared signal serves as the key to the runner's own copy. The cast relies on the copy having
// the same type as the asset it was made from.
engine::Signal& LadderScene::Local(const std::string& runner, const std::string& signal) const {
    engine::Signal* shared = t.assets.Find<engine::Signal>(signal);
    if (!shared) throw std::runtime_error("no signal " + signal);
    return static_cast<engine::Signal&>(Get(runner).LocalCopy(*shared));
}

// Signals are raised one at a time in string order. 'H' is health and any other character counts
// as a virus, so "HHV" is two health pickups and then a virus.
void LadderScene::Collect(const std::string& runner, const std::string& pickups) {
    for (char pickup : pickups) {
        const bool health = pickup == 'H';
        if (IsPlayer(runner))
            t.Asset<engine::Signal>(health ? "CollectedHealth" : "CollectedVirus").Raise();
        else
            Local(runner, health ? "collectedHealth" : "collectedVirus").Raise();
    }
}

// A rival's rung is read through its component and not from the rivalLevel asset, so the value is
// the one that rival itself uses.
int LadderScene::Rung(const std::string& runner) const {
    if (IsPlayer(runner)) return t.assets.Find<engine::SharedInt>("currentLevel")->Value();
    return Component<game::EnemyManager>(runner).currentLevel->Value();
}

engine::Signal& LadderScene::LevelChanged(const std::string& runner) const {
    if (IsPlayer(runner)) return *t.assets.Find<engine::Signal>("onLevelChanged");
    return Local(runner, "rivalLevelChanged");
}

// Null as long as no level load has succeeded for the runner, which is what the wiring tests
// check.
const game::PlayerLevel* LadderScene::CurrentRung(const std::string& runner) const {
    if (IsPlayer(runner)) return t.assets.Find<game::LevelData>("levelData")->currentPlayerLevel;
    return Component<game::EnemyManager>(runner).currentPlayerLevel;
}

// Asking for the base type lets one lookup serve the player and the rivals.
const game::PlayerLevel& LadderScene::LadderRung(const std::string& runner, int index) const {
    return Component<game::BaseRunnerManager>(runner).playerLevels.Rung(index);
}

// Looks at each prop's own active flag, not at its parents, and lists by kProps order, not by the
// order of showing.
std::vector<std::string> LadderScene::Props(const std::string& runner) const {
    std::vector<std::string> shown;
    for (const auto& prop : kProps)
        if (Get(runner + "/" + prop).ActiveSelf()) shown.push_back(prop);
    return shown;
}

// The probe's count is not reset here, so a test for one step has to compare it with the value
// before.
int LadderScene::EffectPlays(const std::string& runner) const {
    return Component<pickups_test::EffectProbe>(runner + "/UpgradeFX").plays;
}

// Reading also resets: a second call returns just what fired in between. The result is sorted by
// rung and then by kind, so it says nothing about firing order, and cheerFace is not looked at.
std::vector<std::string> LadderScene::Triggers(const std::string& runner) const {
    auto& animator = Component<engine::Animator>(runner);
    std::vector<std::string> fired;
    for (int i = 0; i < kRungs; ++i)
        for (const auto& kind : kKinds) {
            const std::string trigger = kind + std::to_string(i);
            if (!animator.GetBool(trigger)) continue;
            fired.push_back(trigger);
            animator.ResetTrigger(trigger);
        }
    return fired;
}

}  // namespace ladder_test
