// Turns the spans of consecutive rows into rectangles: a span that repeats
// unchanged in the next row grows its rectangle instead of starting a new
// one, so axis-parallel areas go out as a few rectangles and slanted ones as
// one rectangle per row and span. Each rectangle is a strip of four points
// that covers exactly its pixels.
#pragma once

#include <vector>

#include "span_scanner.h"
#include "strip_writer.h"

namespace render {

class Rect_Merger {
public:
    explicit Rect_Merger(Strip_Writer& writer) : m_writer(writer) {}

    // Rows come bottom to top, spans left to right.
    void row(int64_t y, const std::vector<Span>& spans);
    void finish();

private:
    struct Open_Rect {
        int64_t x0, x1, y0;
    };

    void emit(const Open_Rect& rect, int64_t y1);

    Strip_Writer& m_writer;
    std::vector<Open_Rect> m_open, m_next;
    int64_t m_last_row = 0;
};

}  // namespace render
