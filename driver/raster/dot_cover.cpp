/*
 * Gathers same-valued pixel blocks into per-row column runs. add grows one pending block;
 * close_block spreads it over its rows, where add_to_row keeps one open run per row and chains
 * displaced runs into m_closed. row_runs later sorts and merges a row's runs for drain.
 */
#include "raster/dot_cover.h"

#include <algorithm>

void Dot_Cover::reset(int32_t rows) {
    // clear must run before resizing, because it indexes m_open by the rows in m_touched.
    clear();
    m_open.assign(static_cast<std::size_t>(std::max(rows, 0)), Open{});
}

void Dot_Cover::clear() {
    // Only touched rows are reset, so clearing costs the rows used rather than the raster height.
    for (const int32_t row : m_touched) m_open[static_cast<std::size_t>(row)] = Open{};
    m_touched.clear();
    m_closed.clear();
    m_has_block = false;
}

void Dot_Cover::add(int32_t c0, int32_t c1, int32_t r0, int32_t r1, uint32_t value) {
    m_value = value;
    if (m_has_block) {
        Block& block = m_block;
        // Grows rightwards: same rows, starting inside the block or just past it, e.g. block
        // 10..12 takes a square at 13..14 to become 10..14.
        if (r0 == block.r0 && r1 == block.r1 && c0 >= block.c0 && c0 <= block.c1 + 1) {
            block.c1 = std::max(block.c1, c1);
            return;
        }
        if (c0 == block.c0 && c1 == block.c1 && r1 + 1 >= block.r0 && r0 <= block.r1 + 1) {
            block.r0 = std::min(block.r0, r0);
            block.r1 = std::max(block.r1, r1);
            return;
        }
        close_block();
    }
    m_block = Block{c0, c1, r0, r1};
    m_has_block = true;
}

void Dot_Cover::close_block() {
    if (!m_has_block) return;
    m_has_block = false;
    for (int32_t row = m_block.r0; row <= m_block.r1; ++row) add_to_row(row, m_block.c0, m_block.c1);
}

void Dot_Cover::add_to_row(int32_t row, int32_t c0, int32_t c1) {
    Open& open = m_open[static_cast<std::size_t>(row)];
    // end below begin marks a row with no open run yet.
    if (open.end < open.begin) {
        open.begin = c0;
        open.end = c1;
        m_touched.push_back(row);
    } else if (c0 <= open.end + 1 && c1 + 1 >= open.begin) {
        // Overlapping or adjacent: one run.
        open.begin = std::min(open.begin, c0);
        open.end = std::max(open.end, c1);
    } else {
        // The displaced run is chained by index without merging, so closed runs may overlap and
        // are joined only in row_runs.
        m_closed.push_back(Closed{open.begin, open.end, open.last_closed});
        open.last_closed = static_cast<int32_t>(m_closed.size() - 1);
        open.begin = c0;
        open.end = c1;
    }
}

void Dot_Cover::sort_rows() { std::sort(m_touched.begin(), m_touched.end()); }

void Dot_Cover::row_runs(int32_t row) {
    const Open& open = m_open[static_cast<std::size_t>(row)];
    m_row_runs.clear();
    m_row_runs.push_back(Run{row, open.begin, open.end});
    for (int32_t k = open.last_closed; k >= 0;) {
        const Closed& closed = m_closed[static_cast<std::size_t>(k)];
        m_row_runs.push_back(Run{row, closed.begin, closed.end});
        k = closed.before;
    }
    if (m_row_runs.size() == 1) return;
    std::sort(m_row_runs.begin(), m_row_runs.end(), [](const Run& a, const Run& b) { return a.begin < b.begin; });
    std::size_t kept = 1;
    for (std::size_t i = 1; i < m_row_runs.size(); ++i) {
        Run& last = m_row_runs[kept - 1];
        // E.g. runs 10..14, 12..16 and 20..21 become 10..16 and 20..21.
        if (m_row_runs[i].begin <= last.end + 1)
            last.end = std::max(last.end, m_row_runs[i].end);
        else
            m_row_runs[kept++] = m_row_runs[i];
    }
    m_row_runs.resize(kept);
}
