#pragma once
// Settings in "settings.json" in the save folder: read once at open, saved at every change.

#include "engine/prefs/memory_prefs.h"

#include <cstdint>
#include <filesystem>

namespace engine {

class FilePrefs : public MemoryPrefs {
  public:
    // Files above this size are treated as corrupt rather than read.
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    explicit FilePrefs(std::filesystem::path saveDir);

    void SetInt(const std::string& key, int value) override;

    const std::filesystem::path& Path() const { return path_; }

  private:
    void Load();
    void MoveAside(const std::string& problem);
    void Save();
    std::string EnsureFolder() const;
    std::string Serialise() const;
    void ReportSaveFailure(const std::string& problem);

    std::filesystem::path saveDir_;
    std::filesystem::path path_;
    // Off when a bad file could not be moved aside: saving would destroy it.
    bool saving_ = true;
    // The last save failed; it was reported once and every change retries.
    bool failing_ = false;
};

}  // namespace engine
