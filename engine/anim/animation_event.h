#pragma once
// A named moment of a clip. When playback passes it, the animator runs the handler of that name
// (one without an argument) on every component of its object that registers one, the way scene
// bindings run handlers.

#include <string>

namespace engine {

struct AnimationEvent {
    float time = 0.f;  // seconds from the start of the clip
    std::string handler;
};

}  // namespace engine
