#pragma once
// The command line of immune-run.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string dataDir;  // assets root
    std::string saveDir;  // settings.json and analytics.jsonl
    uint32_t seed = 1;
    std::optional<int> frames;
    std::string traceFile;
    std::string logFile;
    std::optional<bool> skipLevels;
    bool analytics = true;
    bool check = false;
    bool listTypes = false;
    bool json = false;
    bool help = false;
};

struct UsageError {
    std::string message;
};

// Parses argv (without the program name); env supplies XDG_DATA_HOME and HOME for the defaults.
std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& args,
                                               const std::string& defaultDataDir,
                                               const std::string& xdgDataHome,
                                               const std::string& home);

std::string UsageText();

}  // namespace app
