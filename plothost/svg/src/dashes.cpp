/*
 * Cuts each contour into dashes by walking its segments with a fresh DashWalker, which tracks the
 * current pattern entry and how much of it is left; even entries are dashes and odd ones are gaps.
 * Boundaries inside a segment are found by linear interpolation, and a dash that runs over a
 * vertex keeps that vertex. Every stored point is charged to the PointBudget, and the dashes come
 * out as open contours.
 */
#include "dashes.h"

#include <cmath>
#include <numeric>

namespace svg::detail {

namespace {

// Walks the pattern along one contour: where each dash starts and ends.
class DashWalker {
public:
    DashWalker(const std::vector<double>& pattern, double offset, PointBudget& budget)
        : m_pattern(pattern), m_budget(budget) {
        m_period = std::accumulate(pattern.begin(), pattern.end(), 0.0);
        // Places the start inside the pattern, with a negative offset wrapping round: pattern {4,
        // 2} with offset 5 or -1 starts 1 into the gap, with m_index 1 and m_left 1.
        double into = std::fmod(offset, m_period);
        if (into < 0)
            into += m_period;
        // The >= also skips entries of length 0. The loop ends because into stays below the
        // period, the sum of the entries.
        while (into >= m_pattern[m_index]) {
            into -= m_pattern[m_index];
            m_index = (m_index + 1) % m_pattern.size();
        }
        m_left = m_pattern[m_index] - into;
    }

    void start(Point p) {
        if (on())
            begin(p);
    }

    // Follows the segment from a to b.
    void segment(Point a, Point b) {
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // The work a segment takes grows with its dashes: refuse absurd
        // counts before walking them.
        m_budget.ensure(length / m_period * static_cast<double>(m_pattern.size()));
        double done = 0;
        // The test is strictly greater, so a boundary exactly at b leaves m_left 0 and is crossed
        // at the start of the next segment. With {4, 2} from a fresh start, a segment of 10 ends a
        // dash at 4, starts one at 6 and carries that dash on past b.
        while (length - done > m_left) {
            done += m_left;
            const double t = done / length;
            const Point at{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            if (on())
                end(at);
            m_index = (m_index + 1) % m_pattern.size();
            m_left = m_pattern[m_index];
            if (on())
                begin(at);
        }
        m_left -= length - done;
        if (on())
            add(b);
    }

    std::vector<Contour> finish() {
        if (on() && m_dash.size() > 1)
            m_dashes.push_back({std::move(m_dash), false});
        return std::move(m_dashes);
    }

private:
    bool on() const { return m_index % 2 == 0; }

    void add(Point p) {
        // Consecutive equal points are stored once and cost nothing from the budget.
        if (!m_dash.empty() && m_dash.back().x == p.x && m_dash.back().y == p.y)
            return;
        m_budget.take_one();
        m_dash.push_back(p);
    }

    void begin(Point p) {
        m_dash.clear();
        add(p);
    }

    void end(Point p) {
        add(p);
        // A dash of a single point, of length 0, is dropped.
        if (m_dash.size() > 1)
            m_dashes.push_back({std::move(m_dash), false});
        m_dash.clear();
    }

    const std::vector<double>& m_pattern;
    PointBudget& m_budget;
    double m_period = 0;
    std::size_t m_index = 0;
    double m_left = 0;  // of the current dash or gap
    std::vector<Point> m_dash;
    std::vector<Contour> m_dashes;
};

}  // namespace

std::vector<Contour> dashed(const std::vector<Contour>& contours, const std::vector<double>& pattern,
                            double offset_mm, PointBudget& budget) {
    std::vector<Contour> dashes;
    for (const Contour& contour : contours) {
        DashWalker walker(pattern, offset_mm, budget);
        const std::vector<Point>& points = contour.points;
        walker.start(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            walker.segment(points[i - 1], points[i]);
        if (contour.closed)
            walker.segment(points.back(), points.front());
        for (Contour& dash : walker.finish())
            dashes.push_back(std::move(dash));
    }
    return dashes;
}

}  // namespace svg::detail
