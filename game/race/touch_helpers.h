#pragma once
// The current touches as a copy, and synthetic touches for simulated input.

#include "engine/core/math.h"
#include "engine/input/touch.h"

#include <vector>

namespace engine {
class Input;
}

namespace game {

struct InputHelper {
    static std::vector<engine::Touch> GetTouches(const engine::Input& input);
};

class TouchCreator {
  public:
    TouchCreator& Id(int id) {
        touch_.id = id;
        return *this;
    }
    TouchCreator& Position(engine::vec2 position) {
        touch_.position = position;
        return *this;
    }
    TouchCreator& Phase(engine::Touch::Phase phase) {
        touch_.phase = phase;
        return *this;
    }
    engine::Touch Create() const { return touch_; }

  private:
    engine::Touch touch_;
};

}  // namespace game
