#include "vexel/contour_set.h"

#include <algorithm>
#include <cmath>

// The edges sorted into horizontal bands of equal height: a point is tested
// only against the edges of its band. The band count follows the edge count,
// halved while tall edges would make the lists grow beyond a few entries per
// edge, so memory stays linear in the number of edges.
struct VT_Contour_Set_Data::Index {
    struct Edge {
        double x0, y0, y1;  // y0 < y1; the edge covers y0 <= y < y1
        double slope;       // dx / dy
    };

    std::vector<Edge> edges;
    double bottom = 0, top = 0;  // bottom <= y < top holds every edge
    double bands_per_unit = 0;
    std::size_t bands = 0;
    std::vector<uint32_t> band_start;  // band b lists entries band_start[b] .. band_start[b + 1] - 1
    std::vector<uint32_t> entries;     // edge indices

    std::size_t band_of(double y) const {
        const double b = std::floor((y - bottom) * bands_per_unit);
        if (!(b > 0.0)) return 0;  // also when the span of the region overflows
        return b >= static_cast<double>(bands) ? bands - 1 : static_cast<std::size_t>(b);
    }

    std::size_t entry_count() const {
        std::size_t total = 0;
        for (const Edge& e : edges) total += band_of(e.y1) - band_of(e.y0) + 1;
        return total;
    }

    void build() {
        if (edges.empty()) return;
        bottom = edges.front().y0;
        top = edges.front().y1;
        for (const Edge& e : edges) {
            bottom = std::min(bottom, e.y0);
            top = std::max(top, e.y1);
        }
        constexpr std::size_t entries_per_edge = 8;
        bands = std::min<std::size_t>(edges.size(), 1u << 16);
        for (;;) {
            bands_per_unit = static_cast<double>(bands) / (top - bottom);
            if (bands == 1 || entry_count() <= entries_per_edge * edges.size()) break;
            bands /= 2;
        }
        band_start.assign(bands + 1, 0);
        for (const Edge& e : edges)
            for (std::size_t b = band_of(e.y0); b <= band_of(e.y1); ++b) ++band_start[b + 1];
        for (std::size_t b = 0; b < bands; ++b) band_start[b + 1] += band_start[b];
        entries.resize(band_start[bands]);
        std::vector<uint32_t> fill(band_start.begin(), band_start.end() - 1);
        for (uint32_t i = 0; i < edges.size(); ++i)
            for (std::size_t b = band_of(edges[i].y0); b <= band_of(edges[i].y1); ++b) entries[fill[b]++] = i;
    }
};

VT_Contour_Set_Data::VT_Contour_Set_Data(const float* points, int32_t contour_count, const int32_t* point_counts)
    : m_index(std::make_unique<Index>()) {
    if (points && point_counts) {
        for (int32_t i = 0; i < contour_count; ++i) m_point_counts.push_back(std::max(point_counts[i], 0));
    }
    std::size_t total = 0;
    for (const int32_t n : m_point_counts) total += static_cast<std::size_t>(n);
    if (total) m_points.assign(points, points + 3 * total);

    // Edges of each closed contour; horizontal edges and edges with a
    // coordinate that is not a number bound no band and are left out.
    std::size_t first = 0;
    for (const int32_t n : m_point_counts) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            const float* a = &m_points[3 * (first + i)];
            const float* b = &m_points[3 * (first + (i + 1) % static_cast<std::size_t>(n))];
            if (!std::isfinite(a[0]) || !std::isfinite(a[1]) || !std::isfinite(b[0]) || !std::isfinite(b[1]) ||
                a[1] == b[1])
                continue;
            const float* low = a[1] < b[1] ? a : b;
            const float* high = a[1] < b[1] ? b : a;
            m_index->edges.push_back(Index::Edge{low[0], low[1], high[1],
                                                 (double{high[0]} - low[0]) / (double{high[1]} - low[1])});
        }
        first += static_cast<std::size_t>(n);
    }
    m_index->build();
}

VT_Contour_Set_Data::~VT_Contour_Set_Data() = default;

// A point on a left boundary is inside, one on a right boundary outside; one
// on a bottom boundary inside, one on a top boundary outside: the same rule by
// which filled areas cover pixels, so adjoining regions share no point.
bool VT_Contour_Set_Data::point_inside(float x, float y, float) const {
    const Index& index = *m_index;
    if (index.edges.empty() || !(y >= index.bottom && y < index.top) || std::isnan(x)) return false;
    const std::size_t band = index.band_of(y);
    bool inside = false;
    for (uint32_t k = index.band_start[band]; k < index.band_start[band + 1]; ++k) {
        const Index::Edge& e = index.edges[index.entries[k]];
        if (y >= e.y0 && y < e.y1 && e.x0 + (y - e.y0) * e.slope <= x) inside = !inside;
    }
    return inside;
}

int32_t VT_Contour_Set_Data::contour_count() const { return static_cast<int32_t>(m_point_counts.size()); }

const std::vector<int32_t>& VT_Contour_Set_Data::point_counts() const { return m_point_counts; }

const std::vector<float>& VT_Contour_Set_Data::points() const { return m_points; }
