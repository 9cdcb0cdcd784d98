/*
 * Splits the command line into the file, the command, its positional arguments and the options,
 * and converts argument text to numbers. ParseToolArguments checks option names and whether a
 * value belongs to them, but not whether an option suits the command or how many words there are.
 * The number parsers accept a text only if all of it is used up.
 */
#include "tools/track/tool_arguments.h"

#include "tools/track/tool_error.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>

namespace game {

namespace {

constexpr std::array<const char*, 5> kValueOptions = {"--pointer", "--selected", "--profile",
                                                      "--resolution", "--centre"};
// --help is answered before this list is consulted, so its entry here serves only to refuse a form
// such as --help=1 with the right message.
constexpr std::array<const char*, 3> kFlagOptions = {"--json", "--force", "--help"};

template <class List>
bool Contains(const List& list, const std::string& name) {
    for (const char* item : list) {
        if (name == item) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> ToolArguments::Value(const std::string& option) const {
    auto it = options.find(option);
    if (it == options.end()) return std::nullopt;
    return it->second;
}

ToolArguments ParseToolArguments(const std::vector<std::string>& args) {
    ToolArguments parsed;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help") {
            parsed.help = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            words.push_back(arg);
            continue;
        }
        std::size_t eq = arg.find('=');
        // Without '=', eq is npos and substr yields the whole argument.
        std::string name = arg.substr(0, eq);
        if (Contains(kFlagOptions, name)) {
            if (eq != std::string::npos)
                throw ToolError(fmt::format("option {} takes no value", name));
            parsed.options[name] = "";
        } else if (Contains(kValueOptions, name)) {
            if (eq != std::string::npos) {
                parsed.options[name] = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, even one starting with "--",
                // and the loop then skips it. When an option is repeated, the last value stays.
                parsed.options[name] = args[++i];
            } else {
                throw ToolError(fmt::format("option {} needs a value", name));
            }
        } else {
            throw ToolError(fmt::format("unknown option {} (see --help)", name));
        }
    }
    if (!words.empty()) parsed.file = words[0];
    if (words.size() > 1) parsed.command = words[1];
    if (words.size() > 2) parsed.positional.assign(words.begin() + 2, words.end());
    return parsed;
}

int ParseIndex(const std::string& text, const std::string& what) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over fails too: '12a' stops at the 'a'. '-1' parses but is negative.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        throw ToolError(
            fmt::format("{} must be a whole number of 0 or more, got '{}'", what, text));
    }
    return value;
}

engine::vec3 ParsePoint(const std::string& text, const std::string& what) {
    std::array<float, 3> xyz{};
    // p is the read position, and null once anything has failed. For "1,2" the third round finds
    // the end where a comma is due, so p becomes null and the text is refused; "1,2,3," fails
    // because p stops before the end.
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            if (p == end || *p != ',')
                p = nullptr;
            else
                ++p;
        }
        if (p) {
            // from_chars takes no leading '+'; allow it for symmetry with '-'.
            if (p != end && *p == '+') ++p;
            auto result = std::from_chars(p, end, xyz[i]);
            // from_chars also reads "inf" and "nan", hence the finite test.
            p = result.ec == std::errc() && std::isfinite(xyz[i]) ? result.ptr : nullptr;
        }
        if (!p) break;
    }
    if (!p || p != end) {
        throw ToolError(
            fmt::format("{} must be X,Y,Z with three finite numbers, got '{}'", what, text));
    }
    return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace game
