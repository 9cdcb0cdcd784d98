#pragma once
// What a world runs with beyond its objects: input, the screen, settings, sound, vibration,
// analytics, its random stream, the kind of run, the folder its art is read from and the models
// read from it. The shell (or a test) owns them and hands the world this view before the scene
// loads; components reach them through world(). Nothing here is process-wide, so two worlds in
// one process each keep their own.

namespace engine {

class AudioDevice;
class Analytics;
class AssetRoot;
class Haptics;
class Input;
class ModelCache;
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
    AssetRoot* assetRoot = nullptr;
    ModelCache* models = nullptr;
};

}  // namespace engine
