/*
 * Values live in the in-memory base class, and this code mirrors them to one local storage entry.
 * The constructor loads that entry once; afterwards a changed value rewrites the whole entry, at
 * once or, during a batch, when CommitBatch runs. A failed write clears saving_, which ends
 * writing for this object while reads and sets go on in memory.
 */
#include "engine/platform/web/local_storage_prefs.h"

#include "engine/core/log.h"
#include "engine/platform/web/browser_storage.h"
#include "engine/prefs/settings_text.h"

#include <ctime>

namespace engine {

LocalStoragePrefs::LocalStoragePrefs() {
    Load();
}

void LocalStoragePrefs::Load() {
    const std::optional<std::string> text = browser_storage::Read(kKey);
    if (!text) return;
    SettingsText settings = ParseSettings(*text);
    if (!settings.unusable.empty()) {
        // Kept under a key of its own: it may hold progress worth recovering by hand.
        const std::string aside =
            std::string(kKey) + ".corrupt-" + std::to_string(std::time(nullptr));
        const std::string problem = browser_storage::Write(aside, *text);
        LogError("Settings in local storage are unusable ({}); {} and using defaults",
                 settings.unusable,
                 problem.empty() ? "kept them as " + aside : "could not keep them");
        return;
    }
    for (const std::string& problem : settings.problems)
        LogError("Settings in local storage: {}; it reads as unset and stays stored until changed",
                 problem);
    // Goes straight to the base setter: the override could save a half-loaded entry while kept_ is
    // still empty, losing the values it should preserve.
    for (const auto& [key, value] : settings.values) MemoryPrefs::SetInt(key, value);
    kept_ = std::move(settings.kept);
}

void LocalStoragePrefs::SetInt(const std::string& key, int value) {
    // HasKey matters for a new key set to 0: GetInt would return its fallback 0 and the value
    // would look unchanged.
    const bool changed = !HasKey(key) || GetInt(key, 0) != value;
    MemoryPrefs::SetInt(key, value);
    kept_.erase(key);
    if (!changed) return;
    if (Batching())
        unsaved_ = true;
    else
        Save();
}

void LocalStoragePrefs::CommitBatch() {
    if (!unsaved_) return;
    unsaved_ = false;
    Save();
}

void LocalStoragePrefs::Save() {
    if (!saving_) return;
    const std::string problem = browser_storage::Write(kKey, SerialiseSettings(Values(), kept_));
    if (problem.empty()) return;
    saving_ = false;
    LogWarning("Settings cannot be stored in this browser ({}); they last until the page closes",
               problem);
}

}  // namespace engine
