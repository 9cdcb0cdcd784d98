// immune-levelgen: lays out the level set. The committed level files are what designers edit;
// this tool only writes files that do not exist yet, unless asked to overwrite.

#include "game/track/json_layout.h"
#include "tools/levelgen/level_layout.h"
#include "tools/levelgen/level_writer.h"
#include "tools/levelgen/rival_palette.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Shown by --help on standard output and by Fail on standard error. The pace range and the growth
// of 0.02 repeat kMinPace, kMaxPace and podiumPaceGrowth in words, so keep them in step.
constexpr const char* kUsage =
    R"(Usage: immune-levelgen --out DIR [--levels N] [--seed N] [--only N] [--overwrite]
                       [--podium-paces P1,P2,...]

Writes DIR/level_01.json ... one level template per level: a track growing in length, curves
and slopes, 40 to 150 "Health" and "Virus" pickups in rows, 3 to 5 rivals on a staggered grid,
each with a pace and start burst of its own that grow harder level by level, and the finish;
and DIR/rival_paces.json, the named paces and bursts the levels pick from. Existing files are
kept unless --overwrite is given. --podium-paces sets, level by level, the pace of the rival
the player must beat for third place (0.80 to 1.15; levels past the list grow by 0.02 a level).
)";

// Accepts a string only if all of it is a number: "12x" stops at the x and fails, as do an empty
// string, a leading space or plus sign, and a value too large for int.
bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// "0.96,0.97,..." within the palette's range.
bool ParsePaces(const std::string& s, std::vector<float>& out) {
    // Replaces the default paces instead of adding to them. On failure `out` may hold the paces
    // read so far, which is why the caller must stop.
    out.clear();
    std::size_t start = 0;
    // With `<=`, a trailing comma leaves one last empty piece, so "0.96," is rejected, and so is
    // an empty string. After the last piece `start` is size + 1, which ends the loop.
    while (start <= s.size()) {
        std::size_t end = std::min(s.find(',', start), s.size());
        float pace = 0.f;
        auto [p, ec] = std::from_chars(s.data() + start, s.data() + end, pace);
        // The comparisons are negated so that "nan", which from_chars reads as a number, is
        // rejected too.
        if (ec != std::errc() || p != s.data() + end || !(pace >= levelgen::kMinPace) ||
            !(pace <= levelgen::kMaxPace))
            return false;
        out.push_back(pace);
        start = end + 1;
    }
    return !out.empty();
}

// Returns exit code 2 for a bad command line; failed writes exit with 1.
int Fail(const std::string& message) {
    std::cerr << "immune-levelgen: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    levelgen::LayoutSettings settings;
    std::string out;
    // 0 means every level; the option itself accepts only 1 or more.
    int only = 0;
    bool overwrite = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the option's value, so the loop does not read that value as an option.
        // With nothing left it returns false and leaves i alone.
        auto next = [&](int& value) { return i + 1 < args.size() && ParseInt(args[++i], value); };
        int n = 0;
        if (a == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else if (a == "--levels") {
            // The upper limit of 99 keeps the level numbers in file and template names to two
            // digits.
            if (!next(n) || n < 1 || n > 99) return Fail("--levels needs a number from 1 to 99");
            settings.levelCount = n;
        } else if (a == "--seed") {
            if (!next(n) || n < 0) return Fail("--seed needs a whole number of 0 or more");
            // The check above rules out negatives, so the cast keeps the value.
            settings.seed = uint32_t(n);
        } else if (a == "--only") {
            if (!next(n) || n < 1) return Fail("--only needs a level number of 1 or more");
            only = n;
        } else if (a == "--podium-paces") {
            if (i + 1 >= args.size() || !ParsePaces(args[++i], settings.podiumPaces))
                return Fail("--podium-paces needs paces from 0.80 to 1.15, e.g. 0.96,0.97,0.99");
        } else if (a == "--overwrite") {
            overwrite = true;
        } else {
            return Fail("unknown option '" + a + "'");
        }
    }
    if (out.empty()) return Fail("--out DIR is required");
    std::error_code ec;
    // An existing directory is no error. The code is not examined here: a directory that could not
    // be made shows up as a failed write below.
    std::filesystem::create_directories(out, ec);
    // Returns false only when writing fails. A file that is kept counts as success, so a repeated
    // run goes on to the levels that do not exist yet.
    auto write = [&](const std::filesystem::path& path, const nlohmann::ordered_json& doc,
                     const std::string& what) {
        if (std::filesystem::exists(path) && !overwrite) {
            std::cout << "kept " << path.string() << "\n";
            return true;
        }
        std::ofstream file(path);
        file << game::LayOutJson(doc) << "\n";
        // A stream that failed to open stays failed through the output, so this one test covers
        // that case as well.
        if (!file) {
            std::cerr << "immune-levelgen: cannot write " << path.string() << "\n";
            return false;
        }
        std::cout << "wrote " << path.string() << what << "\n";
        return true;
    };
    // The levels name their rivals' paces and bursts from this file.
    if (!only && !write(std::filesystem::path(out) / "rival_paces.json", levelgen::PaletteAssets(),
                        ": the rivals' paces and start bursts"))
        return 1;
    for (int number = 1; number <= settings.levelCount; ++number) {
        // --only picks from 1 to levelCount, so level 12 needs --levels 12 as well.
        if (only && number != only) continue;
        auto path = std::filesystem::path(out) / ("level_" + std::string(number < 10 ? "0" : "") +
                                                  std::to_string(number) + ".json");
        auto layout = levelgen::GenerateLevel(number, settings);
        std::string paces;
        for (const auto& r : layout.rivals) paces += fmt::format(" {:.3f}", r.pace);
        // The first failure ends the run; files written before it stay.
        if (!write(path, levelgen::LevelTemplate(layout),
                   fmt::format(": {} pickups, {} rivals (paces{}), track {:.1f} units",
                               layout.pickups.size(), layout.rivals.size(), paces,
                               layout.track.Length())))
            return 1;
    }
    return 0;
}
