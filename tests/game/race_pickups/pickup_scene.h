#pragma once
// A small track in a headless world with real physics and tweens: the player, two rivals built
// from one template, a health and a virus pickup under an ObstaclesHandler, and a finish volume.
// Runners touch things by being moved onto them; each move is followed by two frames, which hold
// at least one physics step.

#include "engine/core/object.h"
#include "engine/vars/signal.h"
#include "tests/support/test_world.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace pickups_test {

// Names of the signals raised while it lives, in order (per-object copies keep their asset's
// name). One at a time.
class RaiseLog {
  public:
    RaiseLog();
    ~RaiseLog();
    RaiseLog(const RaiseLog&) = delete;
    RaiseLog& operator=(const RaiseLog&) = delete;

    std::vector<std::string> names;
};

// Counts the raises of one signal.
struct RaiseCounter {
    explicit RaiseCounter(engine::Signal& signal) {
        signal.AddListener([this] { ++count; });
    }
    int count = 0;
};

class PickupScene {
  public:
    // respawnTime is the shared respawn time of both pickups, in seconds.
    explicit PickupScene(float respawnTime = 0.5f,
                         const std::function<void(nlohmann::json&)>& patch = nullptr);

    testing_support::TestWorld t;

    engine::Object& Get(const std::string& path) const;
    template <class T>
    T& Component(const std::string& path) const {
        T* c = Get(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }

    // Puts the runner on the target's spot, then steps two frames.
    void Touch(const std::string& runner, const std::string& target);
    // Puts the runner far away from everything, then steps two frames.
    void Leave(const std::string& runner);
    // Frames of 1/60 s.
    void Step(int frames = 1) { t.Step(frames); }
    void Pause(bool paused) { t.world.time.timeScale = paused ? 0.f : 1.f; }
};

}  // namespace pickups_test
