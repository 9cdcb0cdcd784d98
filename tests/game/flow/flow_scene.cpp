/*
 * Loads the committed assets into a test world, then the game scene after an optional edit, and
 * moves the level loop along by raising signals and stepping frames. Signals are looked up by name
 * as assets, so a raise reaches scene components only once Load has bound them. Level creation and
 * its announcement need frames, which is why Boot and CloseEndPanel step after their work and
 * Raise and Finish do not.
 */
#include "tests/game/flow/flow_scene.h"

#include "engine/backend/game_systems.h"

#include "engine/vars/signal.h"
#include "engine/vars/signal_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace flow_test {

using nlohmann::json;

SignalLog::SignalLog() {
    engine::SignalTrace::SetHook([this](const engine::SignalRaise& r) {
        raises_.push_back(r.intPayload ? r.signal + "(" + std::to_string(*r.intPayload) + ")"
                                       : r.signal);
    });
}

// The hook holds this object's address. Left in place, the next raise would write into a destroyed
// vector.
SignalLog::~SignalLog() {
    engine::SignalTrace::SetHook(nullptr);
}

std::vector<std::string> SignalLog::Of(std::initializer_list<std::string> names) const {
    std::vector<std::string> out;
    for (const auto& raise : raises_) {
        // Without a bracket find gives npos and substr keeps the whole text, so "reload" stays
        // "reload" while "requestLevel(1)" becomes "requestLevel".
        std::string name = raise.substr(0, raise.find('('));
        if (std::find(names.begin(), names.end(), name) != names.end()) out.push_back(raise);
    }
    return out;
}

int SignalLog::Count(const std::string& raise) const {
    return int(std::count_if(raises_.begin(), raises_.end(), [&](const std::string& r) {
        return r == raise || r.substr(0, r.find('(')) == raise;
    }));
}

// The result refers into the scene document, so erasing or setting a field through it changes what
// is loaded afterwards.
json& ComponentFields(json& scene, const std::string& objectName, const std::string& type) {
    for (auto& object : scene["objects"])
        if (object["name"] == objectName)
            for (auto& component : object["components"])
                if (component["type"] == type) return component["fields"];
    throw std::runtime_error("the scene has no " + type + " on " + objectName);
}

FlowScene::FlowScene() {
    engine::AddGameSystems(t.world);
    t.assets.LoadAll(t.diag);
    EXPECT_FALSE(t.diag.HasErrors()) << t.diag.Format();
}

void FlowScene::Load(const std::function<void(json&)>& patch) {
    std::ifstream file(std::string(IMMUNE_SOURCE_DIR) + "/assets/scenes/game.json");
    json scene = json::parse(file);
    if (patch) patch(scene);
    t.LoadScene(scene);
}

void FlowScene::Boot(const std::function<void(json&)>& patch) {
    Load(patch);
    Step(2);
}

void FlowScene::Raise(const std::string& signal) {
    t.Asset<engine::Signal>(signal).Raise();
}

void FlowScene::Raise(const std::string& signal, int payload) {
    t.Asset<engine::IntSignal>(signal).Raise(payload);
}

void FlowScene::Finish(int rivalsAhead) {
    // Rivals go first because the outcome is decided at the player's crossing, from the count at
    // that moment.
    for (int i = 0; i < rivalsAhead; ++i) Raise("enemyReachedEndTrack");
    Raise("ReachedEndTrack");
}

void FlowScene::CloseEndPanel() {
    Raise("OnHideEndGamePanel");
    Step(2);
}

}  // namespace flow_test
