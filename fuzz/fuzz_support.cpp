/*
 * Gives the fuzz targets a scratch folder, an input splitter and a way to abort on a failed check.
 * A ScratchDir makes its folder once, and Clear empties that folder without removing it, so one
 * instance serves many inputs.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fuzz {

ScratchDir::ScratchDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable string and
    // holds the real folder name afterwards.
    std::string pattern = (base / "immune-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("cannot make a scratch folder in " + base.string());
    path_ = pattern;
}

// The error code keeps a failed removal from throwing out of the destructor.
ScratchDir::~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchDir::Clear() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

void ScratchDir::Write(const std::filesystem::path& relative, std::string_view content) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), std::streamsize(content.size()));
    if (!out) Fail("cannot write " + file.string());
}

std::vector<std::string> SplitAtNul(const uint8_t* data, size_t size, size_t maxParts) {
    // Starting with one part means empty input still gives one empty string, so callers may read
    // parts[0].
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        // With maxParts 2, the bytes a, NUL, b, NUL, c give two parts: "a", then b, NUL and c
        // together.
        if (data[i] == 0 && parts.size() < maxParts)
            parts.emplace_back();
        else
            parts.back().push_back(char(data[i]));
    }
    return parts;
}

void Fail(const std::string& message) {
    std::fprintf(stderr, "fuzz property broken: %s\n", message.c_str());
    std::abort();
}

}  // namespace fuzz
