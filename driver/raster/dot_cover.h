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

    // At most this many runs are held besides the one open run of each row;
    // a cover that reaches it is full (12 bytes each).
    static constexpr std::size_t kMaxClosedRuns = std::size_t{1} << 19;

    // Empties the cover and makes it ready for a raster of `rows` rows.
    void reset(int32_t rows);
    // Drops what was gathered.
    void clear();

    // Whether any pixels are gathered, and the value they all take.
    bool holds() const { return m_has_block || !m_touched.empty(); }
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
        close_block();
        sort_rows();
        for (const int32_t row : m_touched) {
            row_runs(row);
            for (const Run& run : m_row_runs) paint(run);
        }
        clear();
    }

private:
    // The run of a row that the next squares may still extend, and the last
    // of the row's closed runs (-1: none).
    struct Open {
        int32_t begin = 0;
        int32_t end = -1;
        int32_t last_closed = -1;
    };
    // A run no longer extended, and the row's closed run before it (-1: none).
    struct Closed {
        int32_t begin;
        int32_t end;
        int32_t before;
    };
    // Columns c0..c1 of rows r0..r1.
    struct Block {
        int32_t c0, c1, r0, r1;
    };

    // Adds the block being grown to the rows' runs.
    void close_block();
    void add_to_row(int32_t row, int32_t c0, int32_t c1);
    void sort_rows();
    // Sets m_row_runs to the runs of `row`, by column, overlapping and
    // adjacent ones joined.
    void row_runs(int32_t row);

    uint32_t m_value = 0;
    std::vector<Open> m_open;        // per raster row
    std::vector<int32_t> m_touched;  // rows with an open run
    std::vector<Closed> m_closed;
    std::vector<Run> m_row_runs;
    // The squares of a fill come one pixel apart along a row or a column;
    // they are first grown into one block, which joins the rows' runs when a
    // square comes that does not extend it.
    bool m_has_block = false;
    Block m_block{};
};
