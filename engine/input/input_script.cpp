/*
 * Converts between script text and a list of pointer events, in both directions. Parse cuts the
 * text into lines and the lines into tokens, then hands them to ParseScreen or ParseEvent, which
 * either store a result and return an empty string or return a problem and store nothing. Parsing
 * goes on after a problem so that one run reports many, but a single one makes the whole result
 * nullopt. Load reads a file of limited size into Parse; Save writes what Format builds.
 */
#include "engine/input/input_script.h"

#include "engine/core/log.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace engine {

namespace {

// Indexed by PointerEvent::Kind.
constexpr std::string_view kVerbs[] = {"press", "move", "release"};
constexpr const char* kScreenForm = "'screen <width> <height>'";
constexpr const char* kEventForm = "'<frame> press|move|release <x> <y>'";
// A binary file fed in by mistake would otherwise flood the log.
constexpr int kMaxReportedProblems = 20;
// Sizes a real screen can have, in pixels; steering divides by the width.
constexpr float kMinScreenSize = 1.0f;
constexpr float kMaxScreenSize = 100000.0f;

std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    // Carriage returns count as blanks, so files edited on Windows read the same.
    constexpr const char* kBlanks = " \t\r";
    for (size_t start = line.find_first_not_of(kBlanks); start != std::string_view::npos;
         start = line.find_first_not_of(kBlanks, start)) {
        // find_first_of gives npos for a token that reaches the end of the line; min turns that
        // into the line's size.
        size_t end = std::min(line.find_first_of(kBlanks, start), line.size());
        tokens.push_back(line.substr(start, end - start));
        start = end;
    }
    return tokens;
}

template <class T>
std::optional<T> Number(std::string_view token) {
    T value{};
    // from_chars stops at the first character it cannot use, so the end check refuses '12x'; a
    // number too large for T comes back as an error.
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return value;
}

// strtof, as the browser build's C++ library has no float from_chars; the token keeps
// from_chars' form (decimal, no leading '+').
std::optional<float> Coordinate(std::string_view token) {
    if (token.empty() || token.front() == '+' ||
        token.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        return std::nullopt;
    // strtof needs a terminating null, which a view into the line does not have, so the token is
    // copied.
    const std::string text(token);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // '1e' stops short of the token's end and '1e50' overflows to infinity; both are refused.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Each returns the problem with the line, empty when it is fine.
std::string ParseScreen(const std::vector<std::string_view>& tokens, glm::vec2& size) {
    std::optional<float> width, height;
    if (tokens.size() == 3) width = Coordinate(tokens[1]), height = Coordinate(tokens[2]);
    if (!width || !height)
        return fmt::format("expected {} with sizes from {} to {} pixels", kScreenForm,
                           kMinScreenSize, kMaxScreenSize);
    for (float side : {*width, *height})
        if (!(side >= kMinScreenSize && side <= kMaxScreenSize))
            return fmt::format("screen size '{} {}' cannot be real: sizes are {} to {} pixels",
                               tokens[1], tokens[2], kMinScreenSize, kMaxScreenSize);
    // Written only after both sides pass: a refused line leaves the size at zero, which ParseEvent
    // takes as unknown.
    size = {*width, *height};
    return {};
}

// A pointer can leave the screen (a mouse dragged out of the window), but not by more than the
// screen's own size: further out the steering's arithmetic stops meaning anything.
bool Reachable(glm::vec2 p, glm::vec2 screen) {
    // On a 1080 by 1920 screen, x may run from -1080 to 2160 and y from -1920 to 3840.
    return p.x >= -screen.x && p.x <= 2.0f * screen.x && p.y >= -screen.y && p.y <= 2.0f * screen.y;
}

std::string ParseEvent(const std::vector<std::string_view>& tokens, glm::vec2 screen,
                       std::vector<PointerEvent>& events) {
    if (tokens.size() != 4) return fmt::format("expected {}", kEventForm);
    // Only accepted events count, so a refused line does not shift the limit for the next ones.
    // Equal frames pass.
    int lastFrame = events.empty() ? 0 : events.back().frame;
    std::optional<int> frame = Number<int>(tokens[0]);
    if (!frame || *frame < 0)
        return fmt::format("frame '{}' is not a whole number from 0 to {}", tokens[0], INT_MAX);
    if (*frame < lastFrame)
        return fmt::format("frame {} comes after frame {}: frames must not go backwards", *frame,
                           lastFrame);
    auto verb = std::find(std::begin(kVerbs), std::end(kVerbs), tokens[1]);
    if (verb == std::end(kVerbs))
        return fmt::format("unknown verb '{}', expected press, move or release", tokens[1]);
    std::optional<float> x = Coordinate(tokens[2]), y = Coordinate(tokens[3]);
    if (!x || !y)
        return fmt::format("position '{} {}' is not a pair of numbers", tokens[2], tokens[3]);
    // Against a screen line that was refused itself, positions cannot be judged.
    if (screen.x > 0.0f && !Reachable({*x, *y}, screen))
        return fmt::format(
            "position '{} {}' cannot be real: more than a screen's size off the {} by {} screen",
            tokens[2], tokens[3], screen.x, screen.y);
    events.push_back({*frame, PointerEvent::Kind(verb - std::begin(kVerbs)), {*x, *y}});
    return {};
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& source) {
    InputScript script;
    bool headerSeen = false;
    int problems = 0;
    int lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        ++lineNumber;
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        // Steps over the newline; after a last line without one, start passes the size and the
        // loop ends.
        start = end + 1;
        std::vector<std::string_view> tokens = Tokens(line.substr(0, line.find('#')));
        if (tokens.empty()) continue;

        std::string problem;
        if (tokens[0] == "screen")
            problem = headerSeen ? "the screen size is given twice"
                                 : ParseScreen(tokens, script.screenSize);
        else if (!headerSeen)
            problem = fmt::format("expected {} before the first event", kScreenForm);
        else
            problem = ParseEvent(tokens, script.screenSize, script.events);
        // Set even when the line was refused, so a missing or bad screen line is reported once
        // rather than again for every event after it.
        headerSeen = true;

        // Counting goes on past the limit: 25 problems give 20 lines and a note of 5 more.
        if (!problem.empty() && ++problems <= kMaxReportedProblems)
            LogError("{}:{}: {}", source, lineNumber, problem);
    }
    if (!headerSeen) LogError("{}: empty script, expected {}", source, kScreenForm);
    if (problems > kMaxReportedProblems)
        LogError("{}: {} more problems not shown", source, problems - kMaxReportedProblems);
    if (!headerSeen || problems > 0) return std::nullopt;
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char chunk[1 << 16];
    // The size is checked before each chunk, so an oversized file is given up at most one chunk
    // beyond the limit instead of being read whole.
    while (in && text.size() <= kMaxFileBytes) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, size_t(in.gcount()));
    }
    // A short last read sets both fail and eof; failing without eof means the file did not open or
    // a read broke off.
    if (!in && !in.eof()) {
        LogError("{}: cannot be read", path.string());
        return std::nullopt;
    }
    if (text.size() > kMaxFileBytes) {
        LogError("{}: larger than 64 MiB", path.string());
        return std::nullopt;
    }
    return Parse(text, path.string());
}

std::string InputScript::Format() const {
    std::string text = fmt::format("# {}, pixels from the bottom left\n", kEventForm);
    text += fmt::format("screen {} {}\n", screenSize.x, screenSize.y);
    // fmt prints the shortest digits that read back as the same float, so rounding does not move a
    // replayed position.
    for (const PointerEvent& e : events)
        text += fmt::format("{} {} {} {}\n", e.frame, kVerbs[e.kind], e.position.x, e.position.y);
    return text;
}

bool InputScript::Save(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Format();
    // Buffered output can fail as late as the flush, so the stream is checked only after it.
    out.flush();
    if (out) return true;
    LogError("{}: cannot be written", path.string());
    return false;
}

}  // namespace engine
