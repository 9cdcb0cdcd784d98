#pragma once
// Settings in the page's local storage, as the text of settings.json under one key: read once at
// open, written at every change or once at the end of a PrefsBatch. A store the browser will not
// write (private browsing, a full quota) turns into a memory store, with one warning.

#include "engine/prefs/memory_prefs.h"

#include <map>
#include <string>

namespace engine {

class LocalStoragePrefs : public MemoryPrefs {
  public:
    static constexpr const char* kKey = "immune-run.settings";

    LocalStoragePrefs();
    void SetInt(const std::string& key, int value) override;

  protected:
    void CommitBatch() override;

  private:
    void Load();
    void Save();

    // Stored values that are not ints, as JSON text: written back untouched until set.
    std::map<std::string, std::string> kept_;
    bool saving_ = true;
    bool unsaved_ = false;
};

}  // namespace engine
