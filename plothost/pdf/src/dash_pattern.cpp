/*
 * Splits contours into open dash pieces under a dash pattern: even entries are dashes, odd entries
 * gaps, and the phase says where the pattern starts. dashed normalizes the pattern and finds the
 * start position once; every contour restarts from that same position.
 */
#include "dash_pattern.h"

#include <cmath>
#include <numeric>

namespace pdf::detail {

namespace {

// Where in the pattern a point `phase` along it lies: the entry, and how
// much of it is left.
struct PatternPosition {
    std::size_t entry;
    double left;
};

PatternPosition position(const std::vector<double>& pattern, double total, double phase) {
    // Pattern {3,2} (total 5) with phase 7 gives into 2: entry 0 with 1 left. Phase -1 gives into
    // 4: entry 1, a gap, with 1 left.
    double into = std::fmod(phase, total);
    if (into < 0) into += total;
    std::size_t entry = 0;
    // Zero-length entries are stepped over; the loop ends because into stays below the positive
    // total.
    while (into >= pattern[entry]) {
        into -= pattern[entry];
        entry = (entry + 1) % pattern.size();
    }
    return {entry, pattern[entry] - into};
}

void dash_contour(const svg::Contour& contour, const std::vector<double>& pattern, PatternPosition at,
                  std::vector<svg::Contour>& dashes) {
    std::vector<svg::Point> points = contour.points;
    // A closed contour repeats its first point, so its closing edge is dashed too.
    if (contour.closed) points.push_back(points.front());
    std::vector<svg::Point> dash;
    if (at.entry % 2 == 0) dash.push_back(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        svg::Point from = points[i - 1];
        const svg::Point to = points[i];
        double length = std::hypot(to.x - from.x, to.y - from.y);
        // Each pattern boundary inside the edge ends a dash (even entry) or starts one (odd entry)
        // at the interpolated point.
        while (length > at.left) {
            const double t = at.left / length;
            from = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            length -= at.left;
            if (at.entry % 2 == 0) {
                dash.push_back(from);
                // A dash of a single point draws nothing and is dropped.
                if (dash.size() >= 2) dashes.push_back({std::move(dash), false});
                dash.clear();
            } else {
                dash.push_back(from);
            }
            at.entry = (at.entry + 1) % pattern.size();
            at.left = pattern[at.entry];
        }
        at.left -= length;
        if (at.entry % 2 == 0) dash.push_back(to);
    }
    if (dash.size() >= 2) dashes.push_back({std::move(dash), false});
}

}  // namespace

std::vector<svg::Contour> dashed(const std::vector<svg::Contour>& contours, std::vector<double> pattern,
                                 double phase) {
    for (double& length : pattern)
        if (!(length > 0)) length = 0;
    // An odd-length pattern is repeated once: {3} becomes {3,3}, a dash of 3 and a gap of 3.
    if (pattern.size() % 2 == 1) pattern.insert(pattern.end(), pattern.begin(), pattern.end());
    const double total = std::accumulate(pattern.begin(), pattern.end(), 0.0);
    // A pattern that cannot dash (empty, all zero, or an infinite total or phase) leaves the
    // contours undashed.
    if (pattern.empty() || !(total > 0) || !std::isfinite(total) || !std::isfinite(phase)) return contours;
    const PatternPosition start = position(pattern, total, phase);
    std::vector<svg::Contour> dashes;
    for (const svg::Contour& contour : contours) dash_contour(contour, pattern, start, dashes);
    return dashes;
}

}  // namespace pdf::detail
