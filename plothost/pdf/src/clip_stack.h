// The clip state of a PDF page while MuPDF runs it: a stack of regions, each
// the intersection of the clips pushed so far, computed exactly with Clipper
// and kept in the drawing as one region (closed contours that do not cross,
// a point inside an odd number of them is inside).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "svg_drawing.h"

namespace pdf::detail {

class ClipStack {
public:
    explicit ClipStack(std::vector<svg::ClipRegion>& regions) : m_regions(regions) {}

    // The region drawing happens in now; none when nothing clips.
    std::optional<std::size_t> current() const { return m_stack.empty() ? std::nullopt : m_stack.back(); }
    // Clips by the area `contours` enclose under `rule`, within the current region.
    void push(const std::vector<svg::Contour>& contours, svg::FillRule rule);
    // Pushes the current region again (a level that does not clip further).
    void push_same() { m_stack.push_back(current()); }
    // Back to the region before the last push; a pop without a push is ignored.
    void pop() {
        if (!m_stack.empty()) m_stack.pop_back();
    }

private:
    std::vector<svg::ClipRegion>& m_regions;
    std::vector<std::optional<std::size_t>> m_stack;
};

}  // namespace pdf::detail
