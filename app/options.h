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
    std::string dataDir;                         // assets root
    std::string sceneFile = "scenes/game.json";  // below the assets root
    bool gizmos = false;                         // draw the authoring guides
    bool debugOverlay = false;  // show the objects tagged "DebugOverlay" (the tuning panel)
    std::string saveDir;        // settings.json and analytics.jsonl
    uint32_t seed = 1;
    std::optional<int> frames;
    std::string traceFile;
    std::string traceObject;  // debug: this object's local position goes into the trace each frame
    std::string logFile;
    std::optional<bool> skipLevels;
    std::optional<float> autoplay;  // bot skill, 0 never steers, 1 plays well
    std::string scriptFile;
    std::string recordFile;
    std::optional<int> levels;   // stop once this many levels ended and their end screen closed
    std::optional<int> balance;  // runs per level and skill
    std::vector<float> skills;   // bot skills a balance run plays; empty: the --autoplay skill
    std::string screenshotFile;  // offscreen: write frame --frames as a PNG and exit
    std::optional<int> width;    // window or picture size in pixels (default 720 x 1280)
    std::optional<int> height;
    bool analytics = true;
    bool verbose = false;  // info lines on stderr too
    bool check = false;
    bool listTypes = false;
    bool json = false;
    bool help = false;
};

struct UsageError {
    std::string message;
};

inline constexpr float kDefaultAutoplaySkill = 0.7f;
inline constexpr int kDefaultWidth = 720;
inline constexpr int kDefaultHeight = 1280;

// One command-line option: its name, the value it takes ("" none, "N" the next word, "[=X]"
// attached or none), its help text (lines joined by '\n') and how it sets the options.
struct OptionRow {
    std::string name;
    std::string valueName;
    std::string help;
    std::optional<UsageError> (*apply)(Options&, const std::string& value);
};

// Every option in --help order.
const std::vector<OptionRow>& OptionTable();

// Parses argv (without the program name); env supplies XDG_DATA_HOME and HOME for the defaults.
std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& args,
                                               const std::string& defaultDataDir,
                                               const std::string& xdgDataHome,
                                               const std::string& home);

std::string UsageText();

}  // namespace app
