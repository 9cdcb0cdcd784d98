/*
 * Paints one icon picture at two sizes and writes each as a PNG into a folder given on the command
 * line. RunAppIcons checks the arguments, creates the folder, then has DrawAppIcon fill a fresh
 * Canvas per size before its pixels go to WritePng. Failures thrown on the way become a message
 * and an exit code.
 */
#include "tools/spritegen/app_icons.h"

#include "tools/spritegen/png_file.h"
#include "tools/spritegen/sprites.h"

#include <filesystem>

namespace spritegen {

namespace {

constexpr uint32_t kSkyTop = 0x7EC8F8, kSkyBottom = 0xFCE6F2, kRoad = 0x5B5F8A;

// A road running off to the horizon under a "Health" pickup, drawn in fractions of the side so
// every size is the same picture. The pickup keeps inside the middle 80%, the maskable safe zone.
void DrawAppIcon(Canvas& canvas) {
    // Width alone sets the scale, so the canvas is expected to be square. Later fills cover
    // earlier ones, which makes the order below part of the picture.
    const float s = float(canvas.Width());
    auto at = [s](float x, float y) { return vec2(x * s, y * s); };
    // A constant distance of -1 counts as inside everywhere, so the sky covers the canvas to its
    // edges.
    canvas.Fill([](vec2) { return -1.f; }, Vertical(kSkyTop, kSkyBottom, 0.f, s));
    canvas.Fill(Polygon({at(0.18f, 1.f), at(0.82f, 1.f), at(0.56f, 0.52f), at(0.44f, 0.52f)}),
                Solid(kRoad));
    canvas.Fill(Polygon({at(0.485f, 1.f), at(0.515f, 1.f), at(0.503f, 0.6f), at(0.497f, 0.6f)}),
                Solid(kWhite, 0.8f));
    const vec2 centre = at(0.5f, 0.42f);
    // The disc spans 0.28 to 0.72 across and 0.20 to 0.64 down, so it hides the far ends of the
    // road (0.52) and its centre line (0.6).
    const float radius = 0.22f * s, arm = 0.13f * s, half = 0.045f * s;
    Shadow(canvas, Circle(centre, radius), at(0.f, 0.02f), 0.03f * s, 0.35f);
    canvas.Fill(Circle(centre, radius), Solid(kWhite));
    canvas.Fill(RoundedRect(centre - vec2(arm, half), centre + vec2(arm, half), half * 0.5f),
                Solid(kHealthRed));
    canvas.Fill(RoundedRect(centre - vec2(half, arm), centre + vec2(half, arm), half * 0.5f),
                Solid(kHealthRed));
}

}  // namespace

int RunAppIcons(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The count includes the option itself. Bad usage returns 2, a failure while working 1.
    if (args.size() != 2) {
        err << "immune-spritegen: --app-icons takes one output folder\n";
        return 2;
    }
    const std::filesystem::path folder = args[1];
    try {
        // Taking the error code instead of the built-in exception lets the message begin with the
        // folder. A folder that already exists is no error.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec)
            throw std::runtime_error(folder.string() +
                                     ": cannot create the folder: " + ec.message());
        for (int size : {192, 512}) {
            Canvas canvas(size, size);
            DrawAppIcon(canvas);
            const auto file = folder / ("icon-" + std::to_string(size) + ".png");
            WritePng(file, size, size, canvas.Rgba());
            out << "wrote " << file.string() << "\n";
        }
    } catch (const std::exception& e) {
        err << "immune-spritegen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace spritegen
