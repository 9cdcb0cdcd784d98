#pragma once
// Runs the built immune-track binary for the tool tests.

#include <filesystem>
#include <string>
#include <vector>

namespace game::testing {

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::vector<std::string> Entries() const;

  private:
    std::filesystem::path path_;
};

struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

// The binary is $IMMUNE_BIN_DIR/immune-track, or next to the test binary.
ToolRun RunImmuneTrack(const std::vector<std::string>& args);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

}  // namespace game::testing
