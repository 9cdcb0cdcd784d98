#pragma once
// The clocks of one world. Game time follows the time scale; real time does not.

namespace engine {

struct Time {
    double time = 0.0;          // game time, seconds
    double unscaledTime = 0.0;  // real time since start, seconds (virtual in headless runs)
    float deltaTime = 0.f;      // scaled frame time (the fixed step inside physics steps)
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    int frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
