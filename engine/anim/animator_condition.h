#pragma once
// One test of a transition on a parameter:
//   {"parameter": "walk0"}                                 trigger set (mode "If" is the default)
//   {"parameter": "grounded", "mode": "IfNot"}             bool false
//   {"parameter": "speed", "mode": "Greater", "threshold": 0.5}
//   {"parameter": "rung", "mode": "Equals", "threshold": 2}
// Triggers take If; bools If or IfNot; floats Greater or Less; ints Greater, Less, Equals or
// NotEqual.

#include <string>

namespace engine {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

const char* AnimatorConditionModeName(AnimatorConditionMode mode);

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.f;

    int parameterIndex = -1;  // resolved when the graph is linked; -1 never holds

    bool Holds(double value) const;
};

}  // namespace engine
