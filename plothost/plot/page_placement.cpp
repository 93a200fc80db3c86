#include "page_placement.h"

#include <algorithm>

namespace {

constexpr double kMillimetresPerInch = 25.4;
// A drawing may overhang the page by this much before it counts as clipped:
// rounding of the drawing's own size.
constexpr double kSizeTolerance = 1e-6;

double fit_scale(double width, double height, double page_width, double page_height) {
    return std::min(page_width / width, page_height / height);
}

}  // namespace

PagePlacement::PagePlacement(const PageGeometry& page, double drawing_width_mm, double drawing_height_mm,
                             const Placement& placement)
    : m_page(page),
      m_rotation(placement.rotation.value_or(0)),
      m_drawing_width(drawing_width_mm),
      m_drawing_height(drawing_height_mm) {
    const double page_width = page.width * kMillimetresPerInch / page.dpi;
    const double page_height = page.height * kMillimetresPerInch / page.dpi;
    const bool fits = placement.fit && drawing_width_mm > 0 && drawing_height_mm > 0;
    // A square drawing, or one as much larger either way, stays upright.
    if (fits && !placement.rotation &&
        fit_scale(drawing_height_mm, drawing_width_mm, page_width, page_height) >
            fit_scale(drawing_width_mm, drawing_height_mm, page_width, page_height) * (1 + kSizeTolerance))
        m_rotation = 90;
    const bool turned = m_rotation == 90 || m_rotation == 270;
    const double width = turned ? drawing_height_mm : drawing_width_mm;
    const double height = turned ? drawing_width_mm : drawing_height_mm;
    if (fits) {
        m_scale = fit_scale(width, height, page_width, page_height);
        m_offset_x = (page_width - width * m_scale) / 2;
        m_offset_y = (page_height - height * m_scale) / 2;
    }
    m_clipped = width * m_scale > page_width * (1 + kSizeTolerance) ||
                height * m_scale > page_height * (1 + kSizeTolerance);
}

VT_DC_Point PagePlacement::to_device(double x_mm, double y_mm) const {
    const auto [x, y] = to_device_exact(x_mm, y_mm);
    return VT_DC_Point{static_cast<float>(x), static_cast<float>(y), 0};
}

std::array<double, 2> PagePlacement::to_device_exact(double x_mm, double y_mm) const {
    // Turn clockwise within the drawing's own frame.
    double x = x_mm, y = y_mm;
    switch (m_rotation) {
    case 90: x = m_drawing_height - y_mm, y = x_mm; break;
    case 180: x = m_drawing_width - x_mm, y = m_drawing_height - y_mm; break;
    case 270: x = y_mm, y = m_drawing_width - x_mm; break;
    default: break;
    }
    const double pixels_per_mm = m_page.dpi / kMillimetresPerInch;
    const double column = (m_offset_x + x * m_scale) * pixels_per_mm;  // from the page's left edge
    const double row = (m_offset_y + y * m_scale) * pixels_per_mm;     // from the page's top edge
    // Pixel centres lie half a pixel inside the page's edges.
    return {column - 0.5, m_page.top_row_y + 0.5 - row};
}
