/*
 * Draws a track from above as one SVG string. TopView first measures the points and fixes the
 * scale and page size; the Draw functions then append their elements to the same string, placing
 * track points through that one view. SVG paints in document order, so the order of the calls
 * decides what covers what. Points follow the layout anchor, control, control, anchor, which is
 * why index % 3 tells the kinds apart and index / 3 numbers the anchors.
 */
#include "tools/track/track_svg.h"

#include "game/track/bezier.h"
#include "game/track/tb_colors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

using engine::vec3;

namespace {

constexpr float kImageSize = 800.f;  // longer side of the drawing, in pixels
constexpr float kMargin = 40.f;
// The page is never narrower than this, even for a track that runs mostly along z. DrawLegend's
// row ends at x = 482 with its present labels, so longer or further entries may need a larger
// value.
constexpr float kMinWidth = 560.f;  // the legend's width
constexpr int kCurveSteps = 32;
constexpr const char* kHandleColour = "#8a8a8a";
constexpr const char* kControlColour = "#2f6fd0";
constexpr const char* kAnchorColour = "#222222";

std::string SvgColour(engine::vec4 c) {
    auto channel = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    return fmt::format("#{:02x}{:02x}{:02x}", channel(c.x), channel(c.y), channel(c.z));
}

// Maps track x/z onto the page; z grows upward.
struct TopView {
    float minX = 0.f, maxZ = 0.f, scale = 1.f, left = kMargin;
    float width = 0.f, height = 0.f;

    // Needs at least one point, since the bounds start at infinity. Control points count too: a
    // Bezier curve stays inside the hull of its four points, so the curves fit on the page along
    // with the handles.
    explicit TopView(const Track& track) {
        float maxX = -INFINITY, minZ = INFINITY;
        minX = INFINITY;
        maxZ = -INFINITY;
        for (const vec3& p : track.Points()) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
        // The 1e-3 floor prevents a division by zero when all points share one x and z. One scale
        // serves both axes, so shapes aren't distorted. With 10 units in x and 90 in z, the scale
        // is 720 / 90 = 8, the width is raised from 160 to 560, and left = (560 - 80) / 2 = 240
        // centres the drawing.
        float extent = std::max({maxX - minX, maxZ - minZ, 1e-3f});
        scale = (kImageSize - 2.f * kMargin) / extent;
        width = std::max((maxX - minX) * scale + 2.f * kMargin, kMinWidth);
        left = (width - (maxX - minX) * scale) * 0.5f;
        height = (maxZ - minZ) * scale + 2.f * kMargin + 30.f;  // room for the legend
    }
    float X(vec3 p) const { return (p.x - minX) * scale + left; }
    // SVG's y grows downward, so z is subtracted from maxZ: the largest z lands on the top margin.
    float Y(vec3 p) const { return (maxZ - p.z) * scale + kMargin; }
    std::string At(vec3 p) const { return fmt::format("{:.2f},{:.2f}", X(p), Y(p)); }
    // Two attributes placing an element at p, e.g. cx=".." cy="..".
    std::string Attributes(const char* xName, const char* yName, vec3 p) const {
        return fmt::format("{}=\"{:.2f}\" {}=\"{:.2f}\"", xName, X(p), yName, Y(p));
    }
};

void DrawSegments(std::string& svg, const Track& track, const TopView& view,
                  std::optional<int> selected) {
    for (int s = 0; s < track.SegmentCount(); ++s) {
        auto p = track.GetPointsInSegment(s);
        // A selected number outside the track's segments matches nothing, and the picture is drawn
        // without a highlight.
        bool isSelected = selected && *selected == s;
        std::string points;
        // The inclusive bound gives 33 points, so neighbouring polylines meet at their shared
        // anchor.
        for (int k = 0; k <= kCurveSteps; ++k) {
            float t = static_cast<float>(k) / kCurveSteps;
            points += (k ? " " : "") + view.At(Bezier::EvaluateSpace(p[0], p[1], p[2], p[3], t));
        }
        svg += fmt::format(
            "  <polyline class=\"segment\" data-segment=\"{}\" points=\"{}\" fill=\"none\" "
            "stroke=\"{}\" "
            "stroke-width=\"{}\" stroke-linecap=\"round\"/>\n",
            s, points, SvgColour(TBColors::GetSegmentColor(track.GetSegmentStatus(s), isSelected)),
            isSelected ? 7 : 4);
    }
}

// Dashed line from each control point to its anchor.
void DrawHandles(std::string& svg, const Track& track, const TopView& view) {
    const auto& points = track.Points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i % 3 == 0) continue;
        // The first control point after an anchor belongs to that anchor, the second to the next
        // one: point 4 goes with 3, point 5 with 6.
        std::size_t anchor = i % 3 == 1 ? i - 1 : i + 1;
        if (anchor >= points.size()) continue;
        svg += fmt::format(
            "  <line class=\"handle\" {} {} stroke=\"{}\" stroke-width=\"1.5\" "
            "stroke-dasharray=\"4 3\"/>\n",
            view.Attributes("x1", "y1", points[anchor]), view.Attributes("x2", "y2", points[i]),
            kHandleColour);
    }
}

void DrawPoints(std::string& svg, const Track& track, const TopView& view) {
    const auto& points = track.Points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i % 3 == 0) continue;
        svg +=
            fmt::format("  <circle class=\"control\" data-point=\"{}\" {} r=\"4\" fill=\"{}\"/>\n",
                        i, view.Attributes("cx", "cy", points[i]), kControlColour);
    }
    // A second pass puts anchors above all control points, so a control point lying on its anchor
    // doesn't hide it. data-point holds the point index, the label the anchor number: point 6 is
    // labelled 2.
    for (std::size_t i = 0; i < points.size(); i += 3) {
        svg += fmt::format(
            "  <circle class=\"anchor\" data-point=\"{}\" {} r=\"6\" fill=\"{}\" "
            "stroke=\"#ffffff\" stroke-width=\"2\"/>\n",
            i, view.Attributes("cx", "cy", points[i]), kAnchorColour);
        svg += fmt::format("  <text {} dx=\"9\" dy=\"-9\" font-size=\"13\" fill=\"{}\">{}</text>\n",
                           view.Attributes("x", "y", points[i]), kAnchorColour, i / 3);
    }
}

void DrawLegend(std::string& svg, const TopView& view) {
    struct Entry {
        const char* label;
        engine::vec4 colour;
    };
    const Entry entries[] = {{"active", TBColors::ActiveSegment},
                             {"inactive", TBColors::InactiveSegment},
                             {"selected", TBColors::ActiveSegmentSelected},
                             {"selected, inactive", TBColors::InactiveSegmentSelected}};
    // Sits in the 30 pixels that TopView adds to the height below the track.
    float x = 10.f, y = view.height - 14.f;
    for (const Entry& e : entries) {
        svg += fmt::format(
            "  <line x1=\"{0:.0f}\" y1=\"{1:.0f}\" x2=\"{2:.0f}\" y2=\"{1:.0f}\" stroke=\"{3}\" "
            "stroke-width=\"4\"/>\n  <text x=\"{4:.0f}\" y=\"{5:.0f}\" font-size=\"12\" "
            "fill=\"#333333\">{6}</text>\n",
            x, y, x + 24.f, SvgColour(e.colour), x + 30.f, y + 4.f, e.label);
        // Estimates the label at 7 pixels a character, as the text isn't measured: "active" moves
        // x by 48 + 42 = 90, from 10 to 100.
        x += 48.f + 7.f * static_cast<float>(std::char_traits<char>::length(e.label));
    }
}

}  // namespace

std::string RenderTrackSvg(const Track& track, std::optional<int> selected) {
    TopView view(track);
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0:.0f}\" height=\"{1:.0f}\" "
        "viewBox=\"0 0 {0:.0f} {1:.0f}\" font-family=\"sans-serif\">\n"
        "  <title>Track top view: {2} segments</title>\n"
        "  <rect width=\"100%\" height=\"100%\" fill=\"#f7f7f2\"/>\n",
        view.width, view.height, track.SegmentCount());
    // Handles go first so that the curves cover them, and points come after both so that they stay
    // visible on the curves.
    DrawHandles(svg, track, view);
    DrawSegments(svg, track, view, selected);
    DrawPoints(svg, track, view);
    DrawLegend(svg, view);
    svg += "</svg>\n";
    return svg;
}

}  // namespace game
