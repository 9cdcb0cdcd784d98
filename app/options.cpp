/*
 * Turns the argument list into an Options value or a message for the user. ParseOptions fills in
 * the default directories, walks the arguments once from left to right, and stops at the first one
 * it can't accept. Options that depend on each other are compared only after the walk, so their
 * order on the command line doesn't matter. The small parsers above it report success as a bool
 * and leave the wording of the error to ParseOptions.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace app {

namespace {

// from_chars skips no spaces and takes no plus sign, and the whole text must be used up: for "12x"
// it stops at the x, so ptr differs from end and the result is false. A number too large for T
// sets ec instead of wrapping.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Succeeds when strtof consumes the whole text and the result lies in 0 to 1. NaN fails too,
// because both comparisons are false for it. out is written even on failure, so callers use it
// only after a true result.
bool ParseSkill(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0' && out >= 0.f && out <= 1.f;
}

// Splits at commas and parses each piece: "0,0.3,1" gives three skills. An empty piece fails, so
// "", "0.3," and "0,,1" are refused, and a true result means at least one skill. On failure out
// keeps the pieces parsed so far.
bool ParseSkills(const std::string& text, std::vector<float>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        float skill = 0.f;
        // For the last piece comma is npos, and npos minus start is still a huge count, which
        // substr cuts to the end of the text. After a trailing comma start equals the size, which
        // substr allows and answers with an empty piece.
        if (!ParseSkill(text.substr(start, comma - start), skill)) return false;
        out.push_back(skill);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

// An empty variable counts as unset. The last fallback is a relative path, so it depends on the
// working directory. The result is never empty.
std::string DefaultSaveDir(const std::string& xdgDataHome, const std::string& home) {
    if (!xdgDataHome.empty()) return (std::filesystem::path(xdgDataHome) / "immune-run").string();
    if (!home.empty()) return (std::filesystem::path(home) / ".local/share/immune-run").string();
    return "immune-run-save";
}

}  // namespace

// The defaults in this text are typed in, not taken from the constants in options.h, so a changed
// default has to be edited here as well.
std::string UsageText() {
    return R"(Usage: immune-run [OPTIONS]

Runs Immune Run in a portrait window: you play from the saved level, the mouse drags as a
finger, Escape is the back key. Without a display it says so and runs headless: the bot plays
the whole level set and the report is printed (as with --headless and no --frames, --levels,
--script or --balance).

Options:
  --headless            no window, null renderer, audio and haptics; fixed frame step
  --width N, --height N window or picture size in pixels (default 720 x 1280)
  --screenshot FILE     render offscreen (no display needed), write frame --frames N as a PNG
                        and exit
  --data DIR            assets root (default: the bundled assets/)
  --scene FILE          the game scene, below the assets root (default scenes/game.json;
                        scenes/touch.json steers by touch position)
  --gizmos              draw the authoring guides of gizmo components
  --debug-overlay       show the debug overlay (the speed tuning panel of scenes that have one)
  --save-dir DIR        where settings.json and analytics.jsonl live
                        (default: $XDG_DATA_HOME/immune-run, else ~/.local/share/immune-run)
  --seed N              seed of the shared random generator (default 1)
  --frames N            stop after N frames
  --autoplay[=SKILL]    a bot plays through the drag input (SKILL 0 never steers, 1 plays well;
                        default 0.7) and closes the end screens
  --script FILE         pointer events by frame ("screen W H", then "FRAME press|move|release X Y")
  --record FILE         write the pointer events of this run in the same format
  --levels N            stop once N levels have ended and their end screen was closed, and print
                        one line per level (--json: as JSON); the bot plays unless --script is given
  --balance RUNS        play every level RUNS times with the bot on different seeds and print the
                        win rate and mean place per level and skill (--json: as JSON)
  --skills LIST         with --balance: the bot skills to play, e.g. 0,0.3,0.7,1
                        (default: the --autoplay skill)
  --trace FILE          one JSON line per signal raise: {"frame":N,"signal":"name"[,"value":V]}
  --trace-object PATH   debug, with --trace: one more line per frame with the local position of the
                        object at PATH: {"frame":N,"object":"Player/Body","localPosition":[x,y,z]}
  --log FILE            also append the log to FILE (every line; stderr gets warnings and errors)
  --verbose             info lines on stderr too
  --skip-levels on|off  debug: play or skip the tutorial levels on later passes (default: as authored)
  --no-analytics        send no progression events
  --check               load and check all data, print every problem, exit 2 if there is one
  --list-types [--json] print every registered type with its fields, defaults and handlers
  --help                this text
)";
}

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& args,
                                               const std::string& defaultDataDir,
                                               const std::string& xdgDataHome,
                                               const std::string& home) {
    Options o;
    o.dataDir = defaultDataDir;
    o.saveDir = DefaultSaveDir(xdgDataHome, home);
    for (size_t i = 0; i < args.size(); ++i) {
        // A reference to the element, so it still names the option after value() has moved i on to
        // the argument behind it.
        const std::string& a = args[i];
        // Takes the next argument as the option's value and advances i, so the loop doesn't read
        // it again as an option. An argument starting with two dashes counts as a missing value:
        // "--frames --json" fails here, while "--frames -1" gets through to the number check.
        auto value = [&](std::string& out) -> std::optional<UsageError> {
            if (i + 1 >= args.size() || args[i + 1].starts_with("--"))
                return UsageError{a + " needs a value"};
            out = args[++i];
            return std::nullopt;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--check")
            o.check = true;
        else if (a == "--list-types")
            o.listTypes = true;
        else if (a == "--json")
            o.json = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--no-analytics")
            o.analytics = false;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--gizmos")
            o.gizmos = true;
        else if (a == "--debug-overlay")
            o.debugOverlay = true;
        else if (a == "--scene") {
            // Written straight into the option, so when it is repeated the last value wins.
            if (auto e = value(o.sceneFile)) return *e;
        }
        else if (a == "--data") {
            if (auto e = value(o.dataDir)) return *e;
        } else if (a == "--save-dir") {
            if (auto e = value(o.saveDir)) return *e;
        } else if (a == "--trace") {
            if (auto e = value(o.traceFile)) return *e;
        } else if (a == "--trace-object") {
            if (auto e = value(o.traceObject)) return *e;
        } else if (a == "--log") {
            if (auto e = value(o.logFile)) return *e;
        } else if (a == "--seed") {
            if (auto e = value(v)) return *e;
            // The seed is unsigned, so both -1 and 4294967296 fail to parse rather than wrap round
            // to another seed.
            if (!ParseNumber(v, o.seed))
                return UsageError{"--seed needs a whole number from 0 to 4294967295, not '" + v +
                                  "'"};
        } else if (a == "--frames") {
            if (auto e = value(v)) return *e;
            int n = 0;
            if (!ParseNumber(v, n) || n < 0)
                return UsageError{"--frames needs a whole number of 0 or more, not '" + v + "'"};
            o.frames = n;
        } else if (a == "--autoplay") {
            // The bare form takes no value: in "--autoplay 0.5" the 0.5 is read as the next option
            // and refused as unknown.
            o.autoplay = kDefaultAutoplaySkill;
        } else if (a.starts_with("--autoplay=")) {
            std::string skill = a.substr(std::string("--autoplay=").size());
            float value = 0.f;
            if (!ParseSkill(skill, value))
                return UsageError{"--autoplay takes a skill from 0 to 1, not '" + skill + "'"};
            o.autoplay = value;
        } else if (a == "--script") {
            if (auto e = value(o.scriptFile)) return *e;
        } else if (a == "--record") {
            if (auto e = value(o.recordFile)) return *e;
        } else if (a == "--screenshot") {
            if (auto e = value(o.screenshotFile)) return *e;
        } else if (a == "--width" || a == "--height") {
            if (auto e = value(v)) return *e;
            int n = 0;
            if (!ParseNumber(v, n) || n < 16 || n > 8192)
                return UsageError{a + " needs a whole number of pixels from 16 to 8192, not '" + v + "'"};
            (a == "--width" ? o.width : o.height) = n;
        } else if (a == "--levels" || a == "--balance") {
            if (auto e = value(v)) return *e;
            int n = 0;
            if (!ParseNumber(v, n) || n < 1)
                return UsageError{a + " needs a whole number of 1 or more, not '" + v + "'"};
            (a == "--levels" ? o.levels : o.balance) = n;
        } else if (a == "--skills") {
            if (auto e = value(v)) return *e;
            if (!ParseSkills(v, o.skills))
                return UsageError{"--skills takes skills from 0 to 1 separated by commas, not '" +
                                  v + "'"};
        } else if (a == "--skip-levels") {
            if (auto e = value(v)) return *e;
            if (v != "on" && v != "off")
                return UsageError{"--skip-levels takes on or off, not '" + v + "'"};
            o.skipLevels = v == "on";
        } else {
            return UsageError{"unknown option '" + a + "'"};
        }
    }
    if (o.json && !o.listTypes && !o.levels && !o.balance)
        return UsageError{"--json goes with --list-types, --levels or --balance"};
    // Presence counts here, not the number, so even --frames 0 conflicts with --balance.
    if (o.balance && (o.levels || o.frames || !o.scriptFile.empty() || !o.recordFile.empty()))
        return UsageError{
            "--balance runs on its own; leave out --levels, --frames, --script and --record"};
    if (!o.skills.empty() && !o.balance) return UsageError{"--skills goes with --balance"};
    // Stricter than the check in the loop: --frames 0 was accepted there but names no frame to
    // write.
    if (!o.screenshotFile.empty() && (!o.frames || *o.frames < 1))
        return UsageError{"--screenshot needs --frames N (1 or more): the frame to write"};
    if (!o.screenshotFile.empty() && (o.headless || o.balance || o.levels))
        return UsageError{"--screenshot renders offscreen; leave out --headless, --levels and --balance"};
    if (!o.traceObject.empty() && o.traceFile.empty())
        return UsageError{"--trace-object writes into the trace: give --trace FILE too"};
    if (o.dataDir.empty()) return UsageError{"--data may not be empty"};
    // DefaultSaveDir never returns an empty path, so this is reached with an explicit empty
    // argument, which value() lets through.
    if (o.saveDir.empty()) return UsageError{"--save-dir may not be empty"};
    return o;
}

}  // namespace app
