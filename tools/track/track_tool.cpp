/*
 * Maps the command line to one of the track commands through a single table. RunTrackTool parses
 * the arguments, finds the row by name, checks options and argument count against it and calls the
 * row's function; the help text lists the same rows. Commands return nothing and report failure by
 * throwing, which RunTrackTool turns into a message on the error stream and an exit code.
 */
#include "tools/track/track_tool.h"

#include "tools/track/tool_error.h"
#include "tools/track/track_commands.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

namespace {

struct CommandEntry {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    // Inclusive bounds on the arguments after FILE and COMMAND: split has 1 and 2, so its point
    // may be left out.
    std::size_t minArgs, maxArgs;
    std::vector<std::string_view> options;  // besides --pointer and --help
    void (*run)(const CommandContext&);
};

// Built on first use and returned by reference, so iterators into it stay valid. The array size
// must match the rows: too many rows do not compile, while a size left too large adds an empty row
// with a null run, which would show up as blank lines in the help.
const std::array<CommandEntry, 10>& Commands() {
    static const std::array<CommandEntry, 10> commands = {{
        {"create",
         "create [--centre X,Y,Z] [--force]",
         "new one-segment track: a new file, the level's TrackInfo, or a new Track object in the "
         "level",
         0,
         0,
         {"--centre", "--force"},
         RunCreate},
        {"info",
         "info [--json]",
         "length and segment facts",
         0,
         0,
         {"--json", "--resolution"},
         RunInfo},
        {"add", "add X,Y,Z", "append a segment ending at a new anchor", 1, 1, {}, RunAdd},
        {"split",
         "split SEGMENT [X,Y,Z]",
         "split a segment at a new anchor (default: its middle)",
         1,
         2,
         {},
         RunSplit},
        {"delete",
         "delete ANCHOR",
         "remove an anchor (number 0..segments) and merge its segments",
         1,
         1,
         {},
         RunDelete},
        {"move",
         "move POINT X,Y,Z",
         "move a point (index into the point list: anchors are 0, 3, 6, ...)",
         2,
         2,
         {},
         RunMove},
        {"toggle", "toggle SEGMENT", "enable or disable a segment", 1, 1, {}, RunToggle},
        {"auto", "auto on|off", "automatic control points", 1, 1, {}, RunAuto},
        {"svg",
         "svg OUT.svg [--selected SEGMENT]",
         "top view picture",
         1,
         1,
         {"--selected"},
         RunSvg},
        {"obj",
         "obj OUT.obj [--profile PROFILE.json] [--resolution N]",
         "road mesh swept from a profile",
         1,
         1,
         {"--profile", "--resolution"},
         RunObj},
    }};
    return commands;
}

std::string HelpText() {
    std::string text =
        "usage: immune-track FILE COMMAND [ARGS] [OPTIONS]\n"
        "\n"
        "Edits the track of a level file in place (the Track field of its first TrackInfo\n"
        "component), or a file holding just a track.\n"
        "\n"
        "commands:\n";
    for (const CommandEntry& entry : Commands()) {
        text += fmt::format("  {}\n      {}\n", entry.usage, entry.summary);
    }
    text +=
        "\n"
        "options:\n"
        "  --pointer /json/pointer  the track's place in FILE instead of the TrackInfo component\n"
        "  --resolution N           samples per segment of `info` (default 64, as the game) and "
        "of\n"
        "                           the `obj` mesh (default 32)\n"
        "  --json                   info as JSON\n"
        "  --help                   this text\n"
        "\n"
        "Points are X,Y,Z (y up). Edits write the file atomically, only what the game reads\n"
        "back; on any error nothing is written and the exit code is 2.\n";
    return text;
}

// Tests names and counts only; the values are left to the command. For svg OUT.svg --json, the
// name --json is not among svg's options, so it throws.
void CheckOptions(const ToolArguments& args, const CommandEntry& entry) {
    for (const auto& [name, value] : args.options) {
        if (name == "--pointer" || name == "--help") continue;
        if (std::find(entry.options.begin(), entry.options.end(), name) == entry.options.end()) {
            throw ToolError(
                fmt::format("option {} does not apply to '{}' (usage: immune-track FILE {})", name,
                            entry.name, entry.usage));
        }
    }
    std::size_t n = args.positional.size();
    if (n < entry.minArgs || n > entry.maxArgs) {
        throw ToolError(
            fmt::format("wrong number of arguments for '{}' (usage: immune-track FILE {})",
                        entry.name, entry.usage));
    }
}

}  // namespace

int RunTrackTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        ToolArguments parsed = ParseToolArguments(args);
        // Tested before FILE and COMMAND, so that a request for help is not refused here for
        // lacking them.
        if (parsed.help) {
            out << HelpText();
            return 0;
        }
        if (parsed.file.empty() || parsed.command.empty()) {
            throw ToolError("missing FILE or COMMAND\n" + HelpText());
        }
        const auto& commands = Commands();
        auto entry = std::find_if(commands.begin(), commands.end(),
                                  [&](const CommandEntry& s) { return s.name == parsed.command; });
        if (entry == commands.end()) {
            throw ToolError(fmt::format("unknown command '{}' (see --help)", parsed.command));
        }
        CheckOptions(parsed, *entry);
        // The context only refers to parsed and the streams, and parsed ends with this block, so a
        // command must not keep the context after returning.
        entry->run(CommandContext{parsed, out, err});
        return 0;
    } catch (const ToolError& e) {
        // This clause has to stand before the one for std::exception: clauses are tried in order,
        // and if ToolError derives from that type, the general clause would turn bad input into
        // exit code 1.
        fmt::print(err, "immune-track: {}\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        fmt::print(err, "immune-track: error: {}\n", e.what());
        return 1;
    }
}

}  // namespace game
