// Where a drawing lands on the page: its millimetres (x right, y down from
// the drawing's top-left corner) as device coordinates of the raster device
// (pixels, x right, y up, (0, 0) the centre of the bottom-left pixel).
//
// At 1:1 the drawing's top-left corner sits on the printable area's top-left
// corner; --fit scales it uniformly to the printable area and centres it;
// a rotation turns it clockwise by 90, 180 or 270 degrees first. Fitted
// without a rotation asked for, the drawing is turned by 90 degrees when
// that makes it larger on the page (a landscape sheet on portrait paper).
#pragma once

#include <array>
#include <optional>

#include "vexel/action_types.h"

struct PageGeometry {
    float dpi = 0;          // dots per inch of the plot
    int32_t width = 0;      // printed columns
    int32_t height = 0;     // printed rows
    int32_t top_row_y = 0;  // device y of the first printed raster row
};

struct Placement {
    std::optional<int> rotation;  // 0, 90, 180 or 270; none: 0, or the turn that fits larger
    bool fit = false;
};

class PagePlacement {
public:
    PagePlacement(const PageGeometry& page, double drawing_width_mm, double drawing_height_mm,
                  const Placement& placement);

    VT_DC_Point to_device(double x_mm, double y_mm) const;
    // The same point in full precision: x and y.
    std::array<double, 2> to_device_exact(double x_mm, double y_mm) const;
    // Drawing millimetres to page millimetres.
    double scale() const { return m_scale; }
    // Whether the placed drawing reaches beyond the printable area.
    bool clipped() const { return m_clipped; }
    // The clockwise turn applied: the one asked for, or the one chosen to fit.
    int rotation() const { return m_rotation; }
    const PageGeometry& page() const { return m_page; }

private:
    PageGeometry m_page;
    int m_rotation;
    double m_drawing_width, m_drawing_height;
    double m_scale = 1;
    double m_offset_x = 0, m_offset_y = 0;  // page millimetres of the rotated drawing's corner
    bool m_clipped = false;
};
