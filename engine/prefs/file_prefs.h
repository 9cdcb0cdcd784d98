#pragma once
// Settings in "settings.json" in the save folder: read once at open, saved at every change, or
// once at the end of a PrefsBatch for the changes made in it.

#include "engine/prefs/atomic_write.h"
#include "engine/prefs/memory_prefs.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string_view>

namespace engine {

class FilePrefs : public MemoryPrefs {
  public:
    // Files above this size are treated as corrupt rather than read.
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    // Replaces the file with the text; returns what went wrong, empty on success.
    using Writer = std::function<std::string(const std::filesystem::path&, std::string_view)>;

    explicit FilePrefs(std::filesystem::path saveDir, Writer write = AtomicWrite);

    void SetInt(const std::string& key, int value) override;

    const std::filesystem::path& Path() const { return path_; }

  protected:
    void CommitBatch() override;

  private:
    void Load();
    void MoveAside(const std::string& problem);
    void LeaveAlone(const std::string& problem);
    void Save();
    std::string EnsureFolder() const;
    void ReportSaveFailure(const std::string& problem);

    std::filesystem::path saveDir_;
    std::filesystem::path path_;
    Writer write_;
    // Stored values that are not ints, as JSON text: saved back untouched until set.
    std::map<std::string, std::string> kept_;
    // Off when saving would destroy a file that could not be read or moved aside.
    bool saving_ = true;
    // The last save failed; it was reported once and every change retries.
    bool failing_ = false;
    // Something changed inside the open batch.
    bool unsaved_ = false;
};

}  // namespace engine
