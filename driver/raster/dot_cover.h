// Dots waiting to be written, gathered as column runs per raster row. Above
// 400 dpi a dot is a square of pixels and the dots of a fill lie one pixel
// apart, so the squares overlap many times over; and the lines of a drawing
// lie all over the page, so writing each as it comes would visit the page's
// tiles again and again. Gathered, each covered pixel is written once, and in
// page order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Dot_Cover {
public:
    // Pixels from column `begin` to `end` of one row, both included.
    struct Run {
        int32_t row;
        int32_t begin;
        int32_t end;
    };

    // At most this many runs are held apart from the rows' open runs; a
    // cover that reaches it is full (12 bytes each).
    static constexpr std::size_t kMaxClosedRuns = std::size_t{1} << 19;

    // Empties the cover and makes it ready for a raster of `rows` rows.
    void reset(int32_t rows);
    // Drops what was gathered.
    void clear();

    // Whether any pixels are gathered, and the value they all take.
    bool holds() const { return !m_touched.empty(); }
    uint32_t value() const { return m_value; }
    bool full() const { return m_closed.size() >= kMaxClosedRuns; }

    // Adds the pixels of columns c0..c1 in rows r0..r1 (inside the raster) of
    // `value`; the caller drains the cover before a different value comes.
    void add(int32_t c0, int32_t c1, int32_t r0, int32_t r1, uint32_t value);

    // Calls paint(run) for the gathered pixels, as runs that do not overlap,
    // row by row from the top and left to right within a row, then empties
    // the cover.
    template <class Paint>
    void drain(Paint&& paint) {
        close_all();
        for (const Run& run : m_closed) paint(run);
        clear();
    }

private:
    // The run of a row that the next squares may still extend; none while
    // end < begin.
    struct Open {
        int32_t begin = 0;
        int32_t end = -1;
    };

    // Moves the open runs to the closed ones, sorted by row and column, with
    // overlapping and adjacent runs joined.
    void close_all();

    uint32_t m_value = 0;
    std::vector<Open> m_open;        // per raster row
    std::vector<int32_t> m_touched;  // rows with an open run
    std::vector<Run> m_closed;       // runs no longer extended
};
