#include "raster/dot_cover.h"

#include <algorithm>

void Dot_Cover::start(int32_t rows) {
    empty();
    // Open runs are reset as they are drained, so the table is kept from strip to strip.
    const auto size = static_cast<std::size_t>(std::max(rows, 0));
    if (m_open.size() != size) m_open.assign(size, Open{});
    m_gathering = true;
}

void Dot_Cover::stop() {
    empty();
    m_gathering = false;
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

void Dot_Cover::empty() {
    for (const int32_t row : m_touched) m_open[static_cast<std::size_t>(row)] = Open{};
    m_touched.clear();
    m_closed.clear();
}
