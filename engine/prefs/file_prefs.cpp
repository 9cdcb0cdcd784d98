/*
 * Keeps integer settings in memory and mirrors them to settings.json through the supplied writer.
 * The constructor loads the file: a damaged one is moved aside, while one that cannot be read is
 * left in place and turns saving off for the run. After that, SetInt updates memory first and
 * saves at once, or marks the batch for CommitBatch to save once. Save failures never reach the
 * caller; failing_ remembers them so that they are logged once and retried.
 */
#include "engine/prefs/file_prefs.h"

#include "engine/core/log.h"
#include "engine/prefs/settings_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/chrono.h>

#include <cerrno>
#include <ctime>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct FileText {
    std::string text;
    int error = 0;
};

// At most one byte more than the size limit, so that a larger file shows as larger.
FileText ReadCapped(const fs::path& path) {
    FileText file;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {{}, errno};
    char buffer[16 * 1024];
    // A text exactly at the limit is read once more, to tell a file that ends there from a longer
    // one.
    while (file.text.size() <= FilePrefs::kMaxFileBytes) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) file.error = errno;
        if (n <= 0) break;
        file.text.append(buffer, size_t(n));
    }
    ::close(fd);
    return file;
}

}  // namespace

FilePrefs::FilePrefs(fs::path saveDir, Writer write)
    : saveDir_(std::move(saveDir)), path_(saveDir_ / "settings.json"), write_(std::move(write)) {
    Load();
    // Load clears saving_ when the existing file must not be replaced. Otherwise the folder is
    // made now, so a problem shows at startup rather than at the first change.
    if (!saving_) return;
    if (std::string problem = EnsureFolder(); !problem.empty()) ReportSaveFailure(problem);
}

void FilePrefs::Load() {
    std::error_code ec;
    fs::file_status status = fs::status(path_, ec);
    // Tested before ec, because a missing file may set ec as well; on a first run it is no error.
    if (status.type() == fs::file_type::not_found) return;
    if (ec) return LeaveAlone(ec.message());
    if (!fs::is_regular_file(status)) return MoveAside("not a regular file");
    FileText file = ReadCapped(path_);
    if (file.error) return LeaveAlone(std::generic_category().message(file.error));
    if (file.text.size() > kMaxFileBytes) return MoveAside("larger than 1 MiB");
    SettingsText settings = ParseSettings(file.text);
    if (!settings.unusable.empty()) return MoveAside(settings.unusable);
    // One bad value must not cost the progress in the other keys.
    for (const std::string& problem : settings.problems)
        LogError("Settings file {}: {}; it reads as unset and stays in the file until changed",
                 path_.string(), problem);
    // Calls the base directly, as this class's own SetInt would save the file during loading.
    for (const auto& [key, value] : settings.values) MemoryPrefs::SetInt(key, value);
    // Save writes these entries back beside the values, so unreadable ones survive until their key
    // is set.
    kept_ = std::move(settings.kept);
}

void FilePrefs::MoveAside(const std::string& problem) {
    std::string stamp = fmt::format("{:%Y%m%dT%H%M%SZ}", fmt::gmtime(std::time(nullptr)));
    fs::path base = path_;
    base += ".corrupt-" + stamp;
    fs::path aside = base;
    std::error_code ec;
    // Never overwrite an earlier copy: each may hold progress worth recovering by hand.
    for (int n = 2; fs::exists(aside, ec) && !ec; ++n) {
        aside = base;
        aside += fmt::format("-{}", n);
    }
    if (!ec) fs::rename(path_, aside, ec);
    if (ec) {
        // The file is still at path_, so a later save would overwrite it.
        saving_ = false;
        LogError(
            "Settings file {} is unusable ({}) and could not be moved aside ({}); using "
            "defaults and not saving settings in this run",
            path_.string(), problem, ec.message());
        return;
    }
    LogError("Settings file {} is unusable ({}); moved it to {} and using defaults", path_.string(),
             problem, aside.string());
}

void FilePrefs::LeaveAlone(const std::string& problem) {
    // Unreadable is not damaged: a later run may read it, so it is neither moved nor replaced.
    saving_ = false;
    LogError(
        "Settings file {} cannot be read ({}); using defaults and leaving the file as it is, so "
        "settings are not saved in this run",
        path_.string(), problem);
}

void FilePrefs::SetInt(const std::string& key, int value) {
    // Compared before the store below. HasKey is needed because a new key set to 0 would otherwise
    // equal the default and never be saved.
    bool changed = !HasKey(key) || GetInt(key, 0) != value;
    MemoryPrefs::SetInt(key, value);
    kept_.erase(key);
    if (!IsValidUtf8(key)) {
        LogError("Settings key {} is not valid UTF-8; its value is kept for this run only",
                 QuotedKey(key));
        return;
    }
    // While the last save failed, even an unchanged value triggers another attempt.
    if (!changed && !failing_) return;
    if (Batching())
        unsaved_ = true;
    else
        Save();
}

void FilePrefs::CommitBatch() {
    if (!unsaved_) return;
    // Cleared even if the save then fails; failing_ makes the next SetInt try again.
    unsaved_ = false;
    Save();
}

void FilePrefs::Save() {
    if (!saving_) return;
    // Repeated at each save, since the folder may have been removed during the run; an existing
    // one is no error.
    std::string problem = EnsureFolder();
    if (problem.empty()) problem = write_(path_, SerialiseSettings(Values(), kept_));
    if (!problem.empty()) return ReportSaveFailure(problem);
    if (failing_) LogInfo("Settings saved to {} again", path_.string());
    failing_ = false;
}

std::string FilePrefs::EnsureFolder() const {
    std::error_code ec;
    fs::create_directories(saveDir_, ec);
    if (!ec) return {};
    return "cannot create the save folder " + saveDir_.string() + ": " + ec.message();
}

void FilePrefs::ReportSaveFailure(const std::string& problem) {
    // Only the first of a row of failures is logged; a successful save resets the flag.
    if (!failing_)
        LogError("Could not save settings to {}: {}; the game goes on with the values in memory",
                 path_.string(), problem);
    failing_ = true;
}

}  // namespace engine
