// Collects triangle strips for the device's polytriangle action. Strips are
// joined into one by repeating the last point of one and the first of the
// next: the triangles between them have no area and cover no pixel. The
// joined strip goes out whenever it holds a batch of points, and at finish.
#pragma once

#include <span>
#include <vector>

#include "device_actions.h"

namespace render {

class Strip_Writer {
public:
    Strip_Writer(const Polytriangle_Target& target, const VT_Rendition* rendition)
        : m_target(target), m_rendition(rendition) {}

    // A strip of at least three points.
    void add(std::span<const VT_DCI_Point> strip);
    void finish();

private:
    static constexpr std::size_t batch_points = 4096;

    Polytriangle_Target m_target;
    const VT_Rendition* m_rendition;
    std::vector<VT_DCI_Point> m_points;
};

}  // namespace render
