/*
 * Turns the arguments into either one PNG per catalogue sprite or a single contact sheet, with
 * progress on one stream and problems on the other. Arguments are parsed first, then the fonts are
 * loaded, and only then is anything drawn, because a sprite's draw function receives both the
 * canvas and the fonts. Both outputs go through the same drawing helper, so the sheet shows what
 * the separate files hold. A first argument of --app-icons hands the whole run to another routine
 * before any of this.
 */
#include "tools/spritegen/spritegen_tool.h"

#include "tools/spritegen/app_icons.h"
#include "tools/spritegen/png_file.h"
#include "tools/spritegen/sprites.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

namespace spritegen {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = R"(Usage: immune-spritegen OUTDIR [--fonts DIR]
       immune-spritegen --sheet OUT.png [--fonts DIR]
       immune-spritegen --app-icons OUTDIR   (the browser build's home-screen icons)
       immune-spritegen --font-atlas OUTDIR [--fonts DIR]   (the UI font, see --font-atlas --help)

OUTDIR      write every UI sprite there as PNG (place_1.png ... blob_shadow.png)
--sheet     draw every sprite on one contact sheet over the game's sky
--fonts     the folder holding Comfortaa-Bold.ttf and Comfortaa-Regular.ttf
            (default: the project's assets/fonts)
)";

struct Options {
    std::string outDir, sheet;
    fs::path fonts = IMMUNE_FONT_DIR;
};

// Returns the exit code for bad arguments, so a caller can print the problem and set its result in
// one statement.
int Usage(std::ostream& err, const std::string& problem) {
    err << "immune-spritegen: " << problem << "\n" << kUsage;
    return 2;
}

Canvas Draw(const SpriteEntry& entry, const Fonts& fonts) {
    Canvas canvas(entry.width, entry.height);
    entry.draw(canvas, fonts);
    return canvas;
}

void WriteSheet(const fs::path& file, const Fonts& fonts) {
    constexpr int kWidth = 2400, kGap = 24;
    // Shelves, left to right, tallest row height each.
    struct Placed {
        Canvas canvas;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = kGap, y = kGap, shelf = 0;
    for (const SpriteEntry& entry : SpriteCatalogue()) {
        // Starts a new shelf when the sprite and the gap after it would pass the right edge. A
        // sprite 600 wide at x = 1760 ends at 2384 with its gap and stays; at x = 1784 it would
        // reach 2408, so it wraps.
        if (x + entry.width + kGap > kWidth) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        placed.push_back({Draw(entry, fonts), x, y});
        x += entry.width + kGap;
        shelf = std::max(shelf, entry.height);
    }
    // The height is known only once the last shelf is filled, which is why the drawn canvases wait
    // in a list. The sky has to be filled before the stamps, or it would cover them.
    Canvas sheet(kWidth, y + shelf + kGap);
    float h = float(sheet.Height());
    sheet.Fill([](vec2) { return -1.f; }, Vertical(0x7EC8F8, 0xFCE6F2, 0.f, h));
    for (const Placed& p : placed) sheet.Stamp(p.canvas, p.x, p.y);
    WritePng(file, sheet.Width(), sheet.Height(), sheet.Rgba());
}

std::optional<Options> Parse(const std::vector<std::string>& args, std::ostream& err, int& code) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--sheet" || a == "--fonts") {
            if (!hasValue) {
                code = Usage(err, a + " needs a value");
                return std::nullopt;
            }
            if (a == "--sheet")
                options.sheet = args[++i];
            else
                options.fonts = args[++i];
        } else if (a.rfind("-", 0) == 0) {
            code = Usage(err, "unknown option '" + a + "'");
            return std::nullopt;
        } else if (options.outDir.empty()) {
            options.outDir = a;
        } else {
            code = Usage(err, "one output folder only, got '" + a + "' as well");
            return std::nullopt;
        }
    }
    // Equal means both are missing or both are given, and either is refused: a run makes exactly
    // one kind of output.
    if (options.outDir.empty() == options.sheet.empty()) {
        code = Usage(err, "name either the folder to write the sprites to or --sheet OUT.png");
        return std::nullopt;
    }
    return options;
}

}  // namespace

int RunSpritegen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "--app-icons") return RunAppIcons(args, out, err);
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        out << kUsage;
        return 0;
    }
    int code = 0;
    std::optional<Options> options = Parse(args, err, code);
    if (!options) return code;
    std::unique_ptr<Fonts> fonts;
    // Font loading has its own try block because its failure ends with 2, while a failure during
    // writing ends with 1.
    try {
        fonts = std::make_unique<Fonts>(options->fonts);
    } catch (const std::exception& e) {
        err << "immune-spritegen: " << e.what() << "\n";
        return 2;
    }
    try {
        if (!options->sheet.empty()) {
            WriteSheet(options->sheet, *fonts);
            out << "wrote " << options->sheet << "\n";
            return 0;
        }
        fs::path folder = options->outDir;
        std::error_code ec;
        // With ec passed, a failed query yields false instead of throwing, so the run goes on to
        // create_directories, whose error is thrown to the handler below.
        if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
            err << "immune-spritegen: " << folder.string() << ": exists and is not a folder\n";
            return 2;
        }
        fs::create_directories(folder, ec);
        if (ec)
            throw std::runtime_error(folder.string() +
                                     ": cannot create the folder: " + ec.message());
        for (const SpriteEntry& entry : SpriteCatalogue()) {
            Canvas canvas = Draw(entry, *fonts);
            WritePng(folder / (entry.name + ".png"), canvas.Width(), canvas.Height(),
                     canvas.Rgba());
            out << "wrote " << (folder / (entry.name + ".png")).string() << " (" << entry.width
                << "x" << entry.height << ")\n";
        }
    } catch (const std::exception& e) {
        err << "immune-spritegen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace spritegen
