#include "raster/dot_cover.h"

#include <algorithm>

void Dot_Cover::reset(int32_t rows) {
    clear();
    m_open.assign(static_cast<std::size_t>(std::max(rows, 0)), Open{});
}

void Dot_Cover::clear() {
    for (const int32_t row : m_touched) m_open[static_cast<std::size_t>(row)] = Open{};
    m_touched.clear();
    m_closed.clear();
}

void Dot_Cover::add(int32_t c0, int32_t c1, int32_t r0, int32_t r1, uint32_t value) {
    m_value = value;
    for (int32_t row = r0; row <= r1; ++row) {
        Open& open = m_open[static_cast<std::size_t>(row)];
        if (open.end < open.begin) {
            open = Open{c0, c1};
            m_touched.push_back(row);
        } else if (c0 <= open.end + 1 && c1 + 1 >= open.begin) {
            // Overlapping or adjacent: one run.
            open.begin = std::min(open.begin, c0);
            open.end = std::max(open.end, c1);
        } else {
            m_closed.push_back(Run{row, open.begin, open.end});
            open = Open{c0, c1};
        }
    }
}

void Dot_Cover::close_all() {
    for (const int32_t row : m_touched) {
        const Open& open = m_open[static_cast<std::size_t>(row)];
        m_closed.push_back(Run{row, open.begin, open.end});
    }
    std::sort(m_closed.begin(), m_closed.end(),
              [](const Run& a, const Run& b) { return a.row != b.row ? a.row < b.row : a.begin < b.begin; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_closed.size(); ++i) {
        const Run run = m_closed[i];
        if (kept > 0 && m_closed[kept - 1].row == run.row && run.begin <= m_closed[kept - 1].end + 1)
            m_closed[kept - 1].end = std::max(m_closed[kept - 1].end, run.end);
        else
            m_closed[kept++] = run;
    }
    m_closed.resize(kept);
}
