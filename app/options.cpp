/*
 * Turns command-line words into an Options value, or into one UsageError that says what is wrong.
 * Defaults go in first; then each option word is looked up in a static table, whose row says
 * whether a value is attached, follows as the next word or is absent, and whose function checks
 * and stores it. Rules that join several options wait until the whole line has been read, so the
 * order of the words doesn't matter to them. The help text is built from the same table, so a new
 * row is parsed and documented at once.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace app {

namespace {

// Accepts text only if the number uses all of it: 12 passes, 12x and 12.5 fail. from_chars skips
// no spaces and takes no plus sign, and it refuses a value too large for T or a minus sign when T
// is unsigned. After 12x, out already holds 12, so callers must look at the result first.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// When strtof converts nothing it leaves end at the start, which for empty text is also the
// terminator, so without its own test empty text would pass as 0. Both bounds must hold, which
// also turns away nan, a value strtof can return.
bool ParseSkill(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0' && out >= 0.f && out <= 1.f;
}

// For 0,0.3 the first pass reads 0 and moves start to 2; the second finds no comma, and the huge
// count makes substr return the rest, 0.3. An empty piece fails, so a trailing or doubled comma is
// refused. On success out holds at least one skill, which lets ParseOptions read an empty list as
// not given.
bool ParseSkills(const std::string& text, std::vector<float>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        float skill = 0.f;
        if (!ParseSkill(text.substr(start, comma - start), skill)) return false;
        out.push_back(skill);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

// An empty argument counts as an unset variable. With neither set, the folder is relative to the
// working directory, so the default is never empty.
std::string DefaultSaveDir(const std::string& xdgDataHome, const std::string& home) {
    if (!xdgDataHome.empty()) return (std::filesystem::path(xdgDataHome) / "immune-run").string();
    if (!home.empty()) return (std::filesystem::path(home) / ".local/share/immune-run").string();
    return "immune-run-save";
}

using Result = std::optional<UsageError>;
// Typed as Result, not a bare nullopt, so that a lambda returning just kOk deduces the return type
// OptionRow::apply needs. Lambdas that also return a UsageError directly have to spell out the
// type.
const Result kOk = std::nullopt;
constexpr int kUnbounded = -1;

// Text that isn't an int and a number out of range get the same message: 15 for --width gives
// "--width needs a whole number from 16 to 8192, not '15'". A failure leaves out as it was.
Result Count(const std::string& option, const std::string& v, int min, int max,
             std::optional<int>& out) {
    int n = 0;
    if (!ParseNumber(v, n) || n < min || (max != kUnbounded && n > max)) {
        const std::string range =
            max == kUnbounded ? "of " + std::to_string(min) + " or more"
                              : "from " + std::to_string(min) + " to " + std::to_string(max);
        return UsageError{option + " needs a whole number " + range + ", not '" + v + "'"};
    }
    out = n;
    return kOk;
}

// One row per option: parsing and --help both read this table, and a test holds the README's
// table against it.
const std::vector<OptionRow>& Table() {
    // Built on the first call and kept until exit, so the row pointers Find hands out stay valid.
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in OptionRow.
    static const std::vector<OptionRow> table = {
        {"--headless", "", "no window, null renderer, audio and haptics; fixed frame step",
         [](Options& o, const std::string&) {
             o.headless = true;
             return kOk;
         }},
        {"--width", "N", "window or picture width in pixels (default 720)",
         [](Options& o, const std::string& v) { return Count("--width", v, 16, 8192, o.width); }},
        {"--height", "N", "window or picture height in pixels (default 1280)",
         [](Options& o, const std::string& v) { return Count("--height", v, 16, 8192, o.height); }},
        {"--screenshot", "FILE",
         "render offscreen (no display needed), write frame --frames N as a PNG\nand exit",
         [](Options& o, const std::string& v) {
             o.screenshotFile = v;
             return kOk;
         }},
        {"--data", "DIR", "assets root (default: the bundled assets/)",
         [](Options& o, const std::string& v) {
             o.dataDir = v;
             return kOk;
         }},
        {"--scene", "FILE",
         "the game scene, below the assets root (default scenes/game.json;\n"
         "scenes/touch.json steers by touch position)",
         [](Options& o, const std::string& v) {
             o.sceneFile = v;
             return kOk;
         }},
        {"--gizmos", "", "draw the authoring guides of gizmo components",
         [](Options& o, const std::string&) {
             o.gizmos = true;
             return kOk;
         }},
        {"--debug-overlay", "",
         "show the debug overlay (the speed tuning panel of scenes that have one)",
         [](Options& o, const std::string&) {
             o.debugOverlay = true;
             return kOk;
         }},
        {"--save-dir", "DIR",
         "where settings.json and analytics.jsonl live\n"
         "(default: $XDG_DATA_HOME/immune-run, else ~/.local/share/immune-run)",
         [](Options& o, const std::string& v) {
             o.saveDir = v;
             return kOk;
         }},
        {"--seed", "N", "seed of the game's random stream (default 1)",
         [](Options& o, const std::string& v) -> Result {
             if (ParseNumber(v, o.seed)) return kOk;
             return UsageError{"--seed needs a whole number from 0 to 4294967295, not '" + v + "'"};
         }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, const std::string& v) {
             return Count("--frames", v, 0, kUnbounded, o.frames);
         }},
        {"--autoplay", "[=SKILL]",
         "a bot plays through the drag input (SKILL 0 never steers, 1 plays well;\n"
         "default 0.7) and closes the end screens",
         [](Options& o, const std::string& v) -> Result {
             // The value is empty for both --autoplay and --autoplay=, and both mean 0.7.
             float skill = kDefaultAutoplaySkill;
             if (!v.empty() && !ParseSkill(v, skill))
                 return UsageError{"--autoplay takes a skill from 0 to 1, not '" + v + "'"};
             o.autoplay = skill;
             return kOk;
         }},
        {"--script", "FILE",
         "pointer events by frame (\"screen W H\", then \"FRAME press|move|release X Y\")",
         [](Options& o, const std::string& v) {
             o.scriptFile = v;
             return kOk;
         }},
        {"--record", "FILE", "write the pointer events of this run in the same format",
         [](Options& o, const std::string& v) {
             o.recordFile = v;
             return kOk;
         }},
        {"--levels", "N",
         "stop once N levels have ended and their end screen was closed, and print\n"
         "one line per level (--json: as JSON); the bot plays unless --script is given",
         [](Options& o, const std::string& v) {
             return Count("--levels", v, 1, kUnbounded, o.levels);
         }},
        {"--balance", "RUNS",
         "play every level RUNS times with the bot on different seeds and print the\n"
         "win rate and mean place per level and skill (--json: as JSON)",
         [](Options& o, const std::string& v) {
             return Count("--balance", v, 1, kUnbounded, o.balance);
         }},
        {"--skills", "LIST",
         "with --balance: the bot skills to play, e.g. 0,0.3,0.7,1\n(default: the --autoplay "
         "skill)",
         [](Options& o, const std::string& v) -> Result {
             if (ParseSkills(v, o.skills)) return kOk;
             return UsageError{"--skills takes skills from 0 to 1 separated by commas, not '" + v +
                               "'"};
         }},
        {"--trace", "FILE",
         "one JSON line per signal raise: {\"frame\":N,\"signal\":\"name\"[,\"value\":V]}",
         [](Options& o, const std::string& v) {
             o.traceFile = v;
             return kOk;
         }},
        {"--trace-object", "PATH",
         "debug, with --trace: one more line per frame with the local position of the\n"
         "object at PATH: {\"frame\":N,\"object\":\"Player/Body\",\"localPosition\":[x,y,z]}",
         [](Options& o, const std::string& v) {
             o.traceObject = v;
             return kOk;
         }},
        {"--log", "FILE",
         "also append the log to FILE (every line; stderr gets warnings and errors)",
         [](Options& o, const std::string& v) {
             o.logFile = v;
             return kOk;
         }},
        {"--verbose", "", "info lines on stderr too",
         [](Options& o, const std::string&) {
             o.verbose = true;
             return kOk;
         }},
        {"--skip-levels", "on|off",
         "debug: play or skip the tutorial levels on later passes (default: as authored)",
         [](Options& o, const std::string& v) -> Result {
             if (v != "on" && v != "off")
                 return UsageError{"--skip-levels takes on or off, not '" + v + "'"};
             // The optional stays unset without this option, so off is distinct from leaving the
             // levels as authored.
             o.skipLevels = v == "on";
             return kOk;
         }},
        {"--no-analytics", "", "send no progression events",
         [](Options& o, const std::string&) {
             o.analytics = false;
             return kOk;
         }},
        {"--check", "", "load and check all data, print every problem, exit 2 if there is one",
         [](Options& o, const std::string&) {
             o.check = true;
             return kOk;
         }},
        {"--list-types", "", "print every registered type with its fields, defaults and handlers",
         [](Options& o, const std::string&) {
             o.listTypes = true;
             return kOk;
         }},
        {"--json", "", "with --list-types, --levels or --balance: print JSON",
         [](Options& o, const std::string&) {
             o.json = true;
             return kOk;
         }},
        {"--help", "", "this text (also -h)",
         [](Options& o, const std::string&) {
             o.help = true;
             return kOk;
         }},
    };
    return table;
}

const OptionRow* Find(const std::string& name) {
    for (const OptionRow& row : Table())
        if (row.name == name) return &row;
    return nullptr;
}

// "[=X]" marks a value given as --name=X or not at all; any other value name takes the next word.
bool TakesAttachedValue(const OptionRow& row) {
    return row.valueName.starts_with("[=");
}
bool TakesNextWord(const OptionRow& row) {
    return !row.valueName.empty() && !TakesAttachedValue(row);
}

}  // namespace

const std::vector<OptionRow>& OptionTable() {
    return Table();
}

std::string UsageText() {
    std::string text = R"(Usage: immune-run [OPTIONS]

Runs Immune Run in a portrait window: you play from the saved level, the mouse drags as a
finger, Escape is the back key. Without a display it says so and runs headless: the bot plays
the whole level set and the report is printed (as with --headless and no --frames, --levels,
--script or --balance).

Options:
)";
    constexpr size_t kHelpColumn = 24;
    for (const OptionRow& row : Table()) {
        std::string head = "  " + row.name;
        if (!row.valueName.empty()) head += (TakesAttachedValue(row) ? "" : " ") + row.valueName;
        // "--width N" with its indent is 11 characters and gets 13 spaces, which starts the help
        // at column 24. A head of 24 or more gets one space, so name and help never run together.
        head += head.size() < kHelpColumn ? std::string(kHelpColumn - head.size(), ' ') : " ";
        text += head;
        for (char c : row.help) {
            text += c;
            if (c == '\n') text += std::string(kHelpColumn, ' ');
        }
        text += '\n';
    }
    return text;
}

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& args,
                                               const std::string& defaultDataDir,
                                               const std::string& xdgDataHome,
                                               const std::string& home) {
    Options o;
    o.dataDir = defaultDataDir;
    // Defaults are set before the loop, so an option overwrites them, and a repeated option
    // overwrites its earlier value.
    o.saveDir = DefaultSaveDir(xdgDataHome, home);
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i] == "-h" ? "--help" : args[i];
        std::string value;
        // For --autoplay=0.5 equals is 10: the lookup uses the first 10 characters, the value
        // starts at 11, and name is cut only after the value is copied out of it. Without an
        // equals sign, npos makes substr return the whole word.
        const size_t equals = name.find('=');
        const OptionRow* row = Find(name.substr(0, equals));
        // Rows that take no attached value refuse an equals sign, so --width=800 is reported whole
        // as an unknown option.
        if (row && equals != std::string::npos) {
            if (!TakesAttachedValue(*row))
                row = nullptr;
            else
                value = name.substr(equals + 1), name.resize(equals);
        }
        if (!row) return UsageError{"unknown option '" + args[i] + "'"};
        if (TakesNextWord(*row)) {
            // A word starting with two dashes is taken for the next option, so --width --headless
            // reports a missing value. A single dash passes: --frames -1 gets as far as Count,
            // which refuses it by range.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--"))
                return UsageError{name + " needs a value"};
            value = args[++i];
        }
        if (auto error = row->apply(o, value)) return *error;
    }
    // These checks run for --help as well, so --help --json still ends in an error.
    if (o.json && !o.listTypes && !o.levels && !o.balance)
        return UsageError{"--json goes with --list-types, --levels or --balance"};
    if (o.balance && (o.levels || o.frames || !o.scriptFile.empty() || !o.recordFile.empty()))
        return UsageError{
            "--balance runs on its own; leave out --levels, --frames, --script and --record"};
    if (!o.skills.empty() && !o.balance) return UsageError{"--skills goes with --balance"};
    // Count accepts 0 for --frames, so the lower limit of one frame for a picture has to be
    // enforced here.
    if (!o.screenshotFile.empty() && (!o.frames || *o.frames < 1))
        return UsageError{"--screenshot needs --frames N (1 or more): the frame to write"};
    if (!o.screenshotFile.empty() && (o.headless || o.balance || o.levels))
        return UsageError{
            "--screenshot renders offscreen; leave out --headless, --levels and --balance"};
    if (!o.traceObject.empty() && o.traceFile.empty())
        return UsageError{"--trace-object writes into the trace: give --trace FILE too"};
    if (o.dataDir.empty()) return UsageError{"--data may not be empty"};
    // The default save folder is never empty, so this catches --save-dir given an empty word.
    if (o.saveDir.empty()) return UsageError{"--save-dir may not be empty"};
    return o;
}

}  // namespace app
