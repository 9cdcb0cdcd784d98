#pragma once
// What a world runs with beyond its objects: input, the screen, settings, sound, vibration,
// analytics, its random stream and the kind of run. The shell (or a test) owns them and hands
// the world this view before the scene loads; components reach them through world(). Nothing
// here is process-wide, so two worlds in one process each keep their own.

namespace engine {

class AudioDevice;
class Analytics;
class Haptics;
class Input;
class Prefs;
class Random;
class Screen;
struct RunMode;

struct Services {
    Input* input = nullptr;
    Screen* screen = nullptr;
    Prefs* prefs = nullptr;
    AudioDevice* audio = nullptr;
    Haptics* haptics = nullptr;
    // None while analytics is off.
    Analytics* analytics = nullptr;
    Random* random = nullptr;
    RunMode* runMode = nullptr;
};

}  // namespace engine
