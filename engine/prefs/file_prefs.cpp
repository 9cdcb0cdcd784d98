#include "engine/prefs/file_prefs.h"

#include "engine/core/log.h"
#include "engine/prefs/atomic_write.h"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <ctime>
#include <fstream>
#include <optional>

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Keys are arbitrary strings; show them escaped, even when they are not valid UTF-8.
std::string Quoted(const std::string& key) {
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

bool IsValidUtf8(const std::string& key) {
    try {
        (void)json(key).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

std::optional<std::string> ReadCapped(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    text.resize(FilePrefs::kMaxFileBytes + 1);
    in.read(text.data(), std::streamsize(text.size()));
    if (in.bad()) return std::nullopt;
    text.resize(size_t(in.gcount()));
    return text;
}

std::optional<int> AsInt(const json& value) {
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n <= std::uint64_t(INT_MAX)) return int(n);
    } else if (value.is_number_integer()) {
        auto n = value.get<std::int64_t>();
        if (n >= INT_MIN && n <= INT_MAX) return int(n);
    }
    return std::nullopt;
}

// Parses the stored values; returns what is wrong with the file, empty when it is usable.
std::string Parse(const std::string& text, std::map<std::string, int>& values) {
    if (text.size() > FilePrefs::kMaxFileBytes) return "larger than 1 MiB";
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // Drop the library's "[json.exception...] " tag; the rest names line and column.
        std::string what = e.what();
        auto tag = what.find("] ");
        return tag == std::string::npos ? what : what.substr(tag + 2);
    }
    if (!doc.is_object()) return "not a JSON object";
    for (const auto& [key, value] : doc.items()) {
        std::optional<int> n = AsInt(value);
        if (!n) return "value of " + Quoted(key) + " is not an int";
        values[key] = *n;
    }
    return {};
}

}  // namespace

FilePrefs::FilePrefs(fs::path saveDir)
    : saveDir_(std::move(saveDir)), path_(saveDir_ / "settings.json") {
    Load();
    if (std::string problem = EnsureFolder(); !problem.empty()) ReportSaveFailure(problem);
}

void FilePrefs::Load() {
    std::error_code ec;
    fs::file_status status = fs::status(path_, ec);
    if (status.type() == fs::file_type::not_found) return;
    std::map<std::string, int> values;
    std::string problem;
    if (ec)
        problem = "cannot be read: " + ec.message();
    else if (!fs::is_regular_file(status))
        problem = "not a regular file";
    else if (auto text = ReadCapped(path_))
        problem = Parse(*text, values);
    else
        problem = "cannot be read";
    if (!problem.empty()) return MoveAside(problem);
    for (const auto& [key, value] : values) MemoryPrefs::SetInt(key, value);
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

void FilePrefs::SetInt(const std::string& key, int value) {
    bool unchanged = HasKey(key) && GetInt(key, 0) == value;
    MemoryPrefs::SetInt(key, value);
    if (!IsValidUtf8(key)) {
        LogError("Settings key {} is not valid UTF-8; its value is kept for this run only",
                 Quoted(key));
        return;
    }
    if (!unchanged || failing_) Save();
}

void FilePrefs::Save() {
    if (!saving_) return;
    std::string problem = EnsureFolder();
    if (problem.empty()) problem = AtomicWrite(path_, Serialise());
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

std::string FilePrefs::Serialise() const {
    json doc = json::object();
    for (const auto& [key, value] : Values())
        if (IsValidUtf8(key)) doc[key] = value;
    return doc.dump(2) + "\n";
}

void FilePrefs::ReportSaveFailure(const std::string& problem) {
    if (!failing_)
        LogError("Could not save settings to {}: {}; the game goes on with the values in memory",
                 path_.string(), problem);
    failing_ = true;
}

}  // namespace engine
