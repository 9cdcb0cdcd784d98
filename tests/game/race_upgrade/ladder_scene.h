#pragma once
// The player and two rivals, each with a three-rung ladder, props on every rung, an upgrade
// effect and an animation state holder, plus a health bar over a pickup list, all wired in scene
// data the way the game scene and the rival template wire them.
//
// Rungs: 0 shows Cap; 1 shows Cap and Cape; 2 shows Crown. Trigger names are "<kind><rung>".

#include "engine/core/object.h"
#include "engine/vars/signal.h"
#include "game/flow/player_level.h"
#include "tests/support/test_world.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace ladder_test {

class LadderScene {
  public:
    // patch edits the scene document before it is loaded.
    explicit LadderScene(const std::function<void(nlohmann::json&)>& patch = nullptr,
                         bool expectProblems = false);

    testing_support::TestWorld t;

    engine::Object& Get(const std::string& path) const;
    template <class T>
    T& Component(const std::string& path) const {
        T* c = Get(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }

    void LoadLevel() { Raise("onLevelLoaded"); }
    // "H" a health pickup, "V" a virus pickup, through the runner's own signals.
    void Collect(const std::string& runner, const std::string& pickups);

    // The runner's rung index and announcement.
    int Rung(const std::string& runner) const;
    engine::Signal& LevelChanged(const std::string& runner) const;
    // The runner's rung in force, as its manager recorded it.
    const game::PlayerLevel* CurrentRung(const std::string& runner) const;
    // The rung of the runner's own ladder at index.
    const game::PlayerLevel& LadderRung(const std::string& runner, int index) const;
    // Names of the runner's props that are switched on, in child order.
    std::vector<std::string> Props(const std::string& runner) const;
    // Times the runner's upgrade effect was played since the scene was built.
    int EffectPlays(const std::string& runner) const;
    // The animation triggers set on the runner since the last look, which are then cleared.
    std::vector<std::string> Triggers(const std::string& runner) const;

    void Raise(const std::string& signal) { t.Asset<engine::Signal>(signal).Raise(); }
    // The per-rival copy of a shared signal.
    engine::Signal& Local(const std::string& runner, const std::string& signal) const;
};

}  // namespace ladder_test
