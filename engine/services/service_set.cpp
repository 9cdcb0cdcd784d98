/*
 * Fills a service set with its headless defaults and lends them out as one struct of raw pointers,
 * which the set goes on owning.
 */
#include "engine/services/service_set.h"

#include "engine/haptics/log_haptics.h"
#include "engine/prefs/memory_prefs.h"

namespace engine {

ServiceSet::ServiceSet(uint32_t seed, std::filesystem::path assetRoot)
    : random(seed),
      assetRoot(std::move(assetRoot)),
      prefs(std::make_unique<MemoryPrefs>()),
      audio(std::make_unique<SilentAudioDevice>()),
      haptics(std::make_unique<LogHaptics>()) {}

ServiceSet::~ServiceSet() = default;

Services ServiceSet::View() {
    // analytics is not set in the constructor, so its pointer is null here until Use supplies one.
    return {.input = &input,
            .screen = &screen,
            .prefs = prefs.get(),
            .audio = audio.get(),
            .haptics = haptics.get(),
            .analytics = analytics.get(),
            .random = &random,
            .runMode = &runMode,
            .assetRoot = &assetRoot,
            .models = &models};
}

}  // namespace engine
