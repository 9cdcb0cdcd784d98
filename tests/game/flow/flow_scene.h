#pragma once
// The committed flow data and game scene in a headless test world, with helpers that drive the
// level loop through its signals the way the race and the end panel will.

#include "engine/core/object.h"
#include "engine/vars/shared_value.h"
#include "tests/support/test_world.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace flow_test {

// Every signal raised while it lives, as "name" or "name(payload)". One at a time.
class SignalLog {
  public:
    SignalLog();
    ~SignalLog();
    SignalLog(const SignalLog&) = delete;
    SignalLog& operator=(const SignalLog&) = delete;

    // The raises of the named signals only, in order.
    std::vector<std::string> Of(std::initializer_list<std::string> names) const;
    // Raises of a signal ("requestLevel") or with one payload ("requestLevel(3)").
    int Count(const std::string& raise) const;
    void Clear() { raises_.clear(); }

  private:
    std::vector<std::string> raises_;
};

// The fields of component `type` on the top-level object `objectName` of a scene document.
nlohmann::json& ComponentFields(nlohmann::json& scene, const std::string& objectName,
                                const std::string& type);

class FlowScene {
  public:
    // Loads every committed asset; the scene waits for Load.
    FlowScene();

    testing_support::TestWorld t;
    SignalLog signals;

    // assets/scenes/game.json, edited by patch first. Nothing runs before the first Step.
    void Load(const std::function<void(nlohmann::json&)>& patch = nullptr);
    void Step(int frames) { t.Step(frames); }
    // Load and the two frames of the first level load (start-up, then the announcement).
    void Boot(const std::function<void(nlohmann::json&)>& patch = nullptr);

    void Raise(const std::string& signal);
    void Raise(const std::string& signal, int payload);
    // The finish as the sensors report it: `rivalsAhead` rivals cross, then the player.
    void Finish(int rivalsAhead);
    // The end panel closes; then the frames a level load after a live level takes.
    void CloseEndPanel();
    void Win() {
        Finish(0);
        CloseEndPanel();
    }
    void Fail() {
        Finish(3);
        CloseEndPanel();
    }

    int Shared(const std::string& name) { return t.Asset<engine::SharedInt>(name).Value(); }
    bool GameState() { return t.Asset<engine::SharedBool>("gameState").Value(); }
    engine::Object* Level() {
        return t.Asset<engine::SharedObject>("currentLevelObject").Value().Get();
    }
    // The name of the live level's root ("Level04"), or "" before the first load.
    std::string LevelName() { return Level() ? Level()->name : ""; }
    // Live level objects, counted by their tracks.
    int LiveLevels() const { return int(t.world.FindAllWithTag("Track").size()); }

    template <class T>
    T& Find() {
        T* c = t.world.FindComponent<T>(true);
        if (!c) throw std::runtime_error("no such component in the scene");
        return *c;
    }
};

}  // namespace flow_test
