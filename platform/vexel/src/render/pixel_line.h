// One-pixel lines between pixel centres (Bresenham): every pixel of the line
// once, no gaps, the same pixels whichever way the line runs.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "vexel/action_types.h"

namespace render {

// Calls paint(VT_DCI_Point) for the pixels of the line from a to b; b itself
// only when `with_end` (so the segments of a polyline share their joints
// without painting them twice).
template <class Paint>
void for_each_line_pixel(VT_DCI_Point a, VT_DCI_Point b, bool with_end, Paint&& paint) {
    // Walk from the lower-left end so that both directions give one pixel set;
    // the end that is left out is the caller's b either way.
    const bool reversed = b.x < a.x || (b.x == a.x && b.y < a.y);
    const VT_DCI_Point from = reversed ? b : a;
    const VT_DCI_Point to = reversed ? a : b;
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = std::llabs(int64_t{to.y} - from.y);
    const int64_t sy = to.y < from.y ? -1 : 1;
    const bool steep = dy > dx;
    const int64_t major = steep ? dy : dx;
    const int64_t minor = steep ? dx : dy;
    int64_t error = major / 2;
    int64_t x = from.x, y = from.y;
    for (int64_t i = 0; i <= major; ++i) {
        const bool is_end = reversed ? i == 0 : i == major;
        if (!is_end || with_end) paint(VT_DCI_Point{static_cast<int32_t>(x), static_cast<int32_t>(y), a.z});
        error -= minor;
        if (error < 0) {
            error += major;
            if (steep) ++x; else y += sy;
        }
        if (steep) y += sy; else ++x;
    }
}

}  // namespace render
