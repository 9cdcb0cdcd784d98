#pragma once
// Runs one of the project's executables and collects its exit code and output, for end-to-end
// tests.

#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Path of a built executable: $IMMUNE_BIN_DIR/name.
std::string BinaryPath(const std::string& name);

// Runs program with args (no shell), optionally with extra environment entries "NAME=value".
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv = {});

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

}  // namespace testing_support
