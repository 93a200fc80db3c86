/*
 * Computes each new clip region with Clipper by intersecting the pushed contours with the current
 * region. The result is appended to the shared region list, and its index is pushed on the stack.
 * Coordinates are scaled to integer units for Clipper and back.
 */
#include "clip_stack.h"

#include <cmath>
#include <clipper.hpp>

namespace pdf::detail {

namespace {

// Clipper works in integers: a unit is a ten-thousandth of a millimetre.
constexpr double kUnitsPerMm = 1e4;

ClipperLib::Paths clipper_paths(const std::vector<svg::Contour>& contours) {
    ClipperLib::Paths paths;
    for (const svg::Contour& contour : contours) {
        ClipperLib::Path path;
        path.reserve(contour.points.size());
        for (const svg::Point& p : contour.points)
            path.emplace_back(std::llround(p.x * kUnitsPerMm), std::llround(p.y * kUnitsPerMm));
        paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<svg::Contour> contours_of(const ClipperLib::Paths& paths) {
    std::vector<svg::Contour> contours;
    for (const ClipperLib::Path& path : paths) {
        // Pieces of fewer than three points enclose no area and are dropped.
        if (path.size() < 3) continue;
        svg::Contour contour{{}, true};
        contour.points.reserve(path.size());
        for (const ClipperLib::IntPoint& p : path)
            contour.points.push_back({static_cast<double>(p.X) / kUnitsPerMm, static_cast<double>(p.Y) / kUnitsPerMm});
        contours.push_back(std::move(contour));
    }
    return contours;
}

ClipperLib::PolyFillType fill_type(svg::FillRule rule) {
    return rule == svg::FillRule::evenodd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
}

}  // namespace

void ClipStack::push(const std::vector<svg::Contour>& contours, svg::FillRule rule) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(clipper_paths(contours), ClipperLib::ptSubject, true);
    ClipperLib::Paths result;
    if (const std::optional<std::size_t> within = current()) {
        clipper.AddPaths(clipper_paths(m_regions[*within].contours), ClipperLib::ptClip, true);
        // The current region is read even-odd because its contours are stored non-crossing, with
        // odd inside.
        clipper.Execute(ClipperLib::ctIntersection, result, fill_type(rule), ClipperLib::pftEvenOdd);
    } else {
        // With nothing to intersect, a union of the contours alone resolves their overlaps under
        // their own rule into the stored form.
        clipper.Execute(ClipperLib::ctUnion, result, fill_type(rule), fill_type(rule));
    }
    // This class only appends regions, so the indices left on the stack stay valid after pops.
    m_regions.push_back({contours_of(result)});
    m_stack.push_back(m_regions.size() - 1);
}

}  // namespace pdf::detail
