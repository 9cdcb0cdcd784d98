#pragma once
// What the fuzz targets share: a scratch folder of their own, and inputs cut into parts.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// A fresh folder for this process, emptied before each input; in memory where the system has it.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    const std::filesystem::path& Path() const { return path_; }
    // Removes everything the last input left.
    void Clear() const;
    // Writes a file below the folder, creating its folders.
    void Write(const std::filesystem::path& relative, std::string_view content) const;

  private:
    std::filesystem::path path_;
};

// The input cut at NUL bytes, which JSON and the text formats cannot hold: several files or
// words from one input. At most maxParts; the last part keeps the rest.
std::vector<std::string> SplitAtNul(const uint8_t* data, size_t size, size_t maxParts);

// Aborts with the message, for properties the target checks itself.
[[noreturn]] void Fail(const std::string& message);

}  // namespace fuzz
