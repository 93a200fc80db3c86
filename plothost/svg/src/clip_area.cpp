/*
 * Converts contours in millimetres to integer paths on a grid of 1e6 units per mm and lets Clipper
 * resolve them into an Area by the fill rule. Areas are then combined by union or intersection,
 * and contours_of turns an Area back into closed contours in mm.
 */
#include "clip_area.h"

#include <cmath>

namespace svg::detail {

namespace {

// Grid units per millimetre; max_coordinate_mm stays well inside Clipper's
// 62-bit range.
constexpr double grid = 1e6;

Area combined(const Area& a, const Area& b, ClipperLib::ClipType operation) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(a, ClipperLib::ptSubject, true);
    clipper.AddPaths(b, ClipperLib::ptClip, true);
    Area result;
    // Both inputs are Clipper answers, on which the even-odd and nonzero rules agree, so nonzero
    // serves for both.
    clipper.Execute(operation, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return result;
}

}  // namespace

Area area_of(const std::vector<Contour>& contours, FillRule rule) {
    Area paths;
    for (const Contour& contour : contours) {
        ClipperLib::Path path;
        path.reserve(contour.points.size());
        // Rounded to the nearest grid unit: 12.3456789 mm becomes 12345679.
        for (const Point& p : contour.points)
            path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * grid)),
                              static_cast<ClipperLib::cInt>(std::llround(p.y * grid)));
        paths.push_back(std::move(path));
    }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    Area result;
    // A union of the subject paths alone resolves their self-crossings and overlaps by the fill
    // rule.
    clipper.Execute(ClipperLib::ctUnion, result,
                    rule == FillRule::evenodd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero);
    return result;
}

Area united(const Area& a, const Area& b) { return combined(a, b, ClipperLib::ctUnion); }

Area intersected(const Area& a, const Area& b) { return combined(a, b, ClipperLib::ctIntersection); }

std::vector<Contour> contours_of(const Area& area) {
    std::vector<Contour> contours;
    for (const ClipperLib::Path& path : area) {
        Contour contour{{}, true};
        for (const ClipperLib::IntPoint& p : path)
            contour.points.push_back({static_cast<double>(p.X) / grid, static_cast<double>(p.Y) / grid});
        contours.push_back(std::move(contour));
    }
    return contours;
}

}  // namespace svg::detail
