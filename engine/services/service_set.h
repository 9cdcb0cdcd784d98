#pragma once
// Owns the services of one world, made with the defaults of a headless run: fresh input, a
// portrait phone screen, settings in memory, silent audio, haptics that only log, no analytics,
// a random stream of the given seed, art read below the given folder into a model cache of its
// own. A shell replaces what it has better (Use) before it hands View() to its world; the world
// keeps the pointers it was given.

#include "engine/analytics/analytics.h"
#include "engine/audio/audio_device.h"
#include "engine/core/random.h"
#include "engine/core/run_mode.h"
#include "engine/core/services.h"
#include "engine/display/screen.h"
#include "engine/haptics/haptics.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/asset_root.h"
#include "engine/render/model_cache.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {

class ServiceSet {
  public:
    // The headless run's art is the "assets" folder of the working folder.
    explicit ServiceSet(uint32_t seed, std::filesystem::path assetRoot = "assets");
    ~ServiceSet();
    ServiceSet(const ServiceSet&) = delete;
    ServiceSet& operator=(const ServiceSet&) = delete;

    // Valid while this set lives, until the service it points at is replaced.
    Services View();

    // Replaces one service; returns it as given. Analytics may be null: off.
    template <class T>
    T* Use(std::unique_ptr<T> service) {
        T* given = service.get();
        Replace(std::move(service));
        return given;
    }

    Input input;
    Screen screen;
    Random random;
    RunMode runMode;
    AssetRoot assetRoot;
    ModelCache models{assetRoot};
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<Analytics> analytics;

  private:
    void Replace(std::unique_ptr<Prefs> service) { prefs = std::move(service); }
    void Replace(std::unique_ptr<AudioDevice> service) { audio = std::move(service); }
    void Replace(std::unique_ptr<Haptics> service) { haptics = std::move(service); }
    void Replace(std::unique_ptr<Analytics> service) { analytics = std::move(service); }
};

}  // namespace engine
