/*
 * Keeps the settings in a sorted map: setting a key again overwrites it, and reading an absent key
 * gives the caller's default without adding it.
 */
#include "engine/prefs/memory_prefs.h"

namespace engine {

int MemoryPrefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void MemoryPrefs::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

bool MemoryPrefs::HasKey(const std::string& key) const {
    return values_.contains(key);
}

}  // namespace engine
