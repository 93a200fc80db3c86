// The pixels that the dots of one filled strip cover, gathered as column runs
// per raster row. Above 400 dpi a dot is a square of pixels, and the dots of a
// fill lie one pixel apart, so the squares overlap many times over; gathered
// first, each covered pixel is written once.
#pragma once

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

    // Starts gathering for a raster of `rows` rows.
    void start(int32_t rows);
    // Drops what was gathered and stops gathering.
    void stop();
    bool gathering() const { return m_gathering; }

    // The value the gathered pixels take; `holds` tells whether any are gathered.
    bool holds() const { return !m_touched.empty(); }
    uint32_t value() const { return m_value; }

    // Adds the pixels of columns c0..c1 in rows r0..r1 (inside the raster) of
    // `value`; the caller paints what is held before a different value comes.
    void add(int32_t c0, int32_t c1, int32_t r0, int32_t r1, uint32_t value);

    // Calls paint(run) for every gathered run (runs may overlap) and empties
    // the cover; gathering goes on.
    template <class Paint>
    void drain(Paint&& paint) {
        for (const Run& run : m_closed) paint(run);
        for (const int32_t row : m_touched) {
            const Open& open = m_open[static_cast<std::size_t>(row)];
            paint(Run{row, open.begin, open.end});
        }
        empty();
    }

private:
    // The run of a row that the next squares may still extend; none while
    // end < begin.
    struct Open {
        int32_t begin = 0;
        int32_t end = -1;
    };

    void empty();

    bool m_gathering = false;
    uint32_t m_value = 0;
    std::vector<Open> m_open;       // per raster row
    std::vector<int32_t> m_touched;  // rows with an open run
    std::vector<Run> m_closed;       // runs no longer extended
};
