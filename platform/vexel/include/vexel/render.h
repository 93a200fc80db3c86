// The host's renderer: takes primitives in floating-point device coordinates
// and breaks them down to the actions of a device's action table
// (vexel/render_actions.h): clear (114), dot (87), polytriangle (13). Each
// primitive looks its action up once.
//
// Device coordinates: x to the right, y up, in pixels; (0, 0) is the centre
// of the bottom-left pixel. A point lies in the pixel whose centre is nearest:
// coordinates are rounded to integers, halves upwards. Areas cover the pixels
// whose centres lie inside them (see vexel/standard_routines.h), so an area
// from x = a to x = b covers round(b) - round(a) columns.
//
// Geometry further than a few pixels outside the device window is cut away
// before it is rounded, so coordinates far off the page cost nothing; a
// primitive with a coordinate that is not a finite number is refused whole
// (the call answers false and draws nothing).
#pragma once

#include <cstdint>
#include <span>

#include "plotcfg/device_data.h"
#include "vexel/action_types.h"
#include "vexel/render_color.h"
#include "vexel/rendition.h"

VEXEL_NAMESPACE_BEGIN

enum class VT_Fill_Rule { even_odd, nonzero };

// The ends of an open thick line: butt ends stop at the end points, square
// ends reach half the line width beyond them.
enum class VT_Line_Cap { butt, square };

class VEXEL_API VT_Renderer {
public:
    // `dpi` turns line weights in millimetres into pixels.
    VT_Renderer(VT_Plotter_Device_Data& device, float dpi);

    // The drawing colour, 0xRRGGBB; mapped to the device's colour system
    // (vexel/render_color.h) when a primitive is drawn. Initially black.
    void set_color(uint32_t rgb) { m_color = rgb; }
    // The rendition the primitives are drawn with: callers may give it a clip
    // region or a fill code; the renderer sets its colour and line weight.
    VT_Rendition& rendition() { return m_rendition; }

    // Clears the device's drawing buffer.
    void clear();
    // One pixel.
    bool dot(const VT_DC_Point& point);
    // A line through the points, closed back to the first when `closed`.
    // A weight of 0, or one thinner than a pixel, draws a one-pixel line that
    // paints each of its pixels once through the dot action (a single point
    // draws one dot). A thicker line draws its outline (ends by `cap`;
    // miter joins, bevelled where the miter would reach beyond four half
    // widths) as triangle strips through the polytriangle action, with the
    // rendition's line weight set to `weight_mm`; it is as wide as its weight
    // within a pixel. A thick line of a single point draws nothing.
    bool polyline(std::span<const VT_DC_Point> points, float weight_mm, bool closed,
                  VT_Line_Cap cap = VT_Line_Cap::butt);
    // Fills the area of closed contours (`counts[i]` points in contour i,
    // one after the other in `points`), holes included, by the fill rule.
    // The covered pixels go to the polytriangle action as rectangles: runs of
    // rows with the same span become one rectangle, so the coverage is exact.
    bool fill(std::span<const VT_DC_Point> points, std::span<const int32_t> counts, VT_Fill_Rule rule);

private:
    void prepare(float line_weight);

    VT_Plotter_Device_Data& m_device;
    float m_dpi;
    uint32_t m_color = 0;
    VT_Rendition m_rendition;
    VT_Render_Color_Map m_colors;
};

VEXEL_NAMESPACE_END
