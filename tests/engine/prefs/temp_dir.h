/*
 * Gives a test its own folder and small helpers to read, write and list files in it. The folder
 * lives exactly as long as its TempDir object, so whatever uses the path must be done before that
 * object goes out of scope.
 */
#pragma once
// A fresh folder per test, removed afterwards; below the test temp folder unless given another.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine::test {

class TempDir {
  public:
    explicit TempDir(const std::filesystem::path& base = testing::TempDir()) {
        // mkdtemp replaces the six X's in place, so it needs a writable string, which afterwards
        // holds the real path.
        std::string pattern = (base / "immune-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    ~TempDir() {
        // With an error code remove_all reports failure without a filesystem exception, which must
        // not leave a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The copies of settings.json that the store moved aside as unusable.
inline std::vector<std::filesystem::path> AsideCopies(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("settings.json.corrupt-"))
            copies.push_back(entry.path());
    // In directory order, which is unspecified, so callers should not rely on which copy comes
    // first.
    return copies;
}

}  // namespace engine::test
