// The host's renderer: takes primitives in floating-point device coordinates
// and breaks them down to the actions of a device's action table
// (vexel/render_actions.h): clear (114), dot (87), polytriangle (13), images
// (91, else 89). Each primitive looks its action up once.
//
// Usage:
//   VT_Renderer renderer(device, 720.0f);
//   // An image whose rows a callback supplies on demand, 0xAARRGGBB:
//   VT_Smart_Pointer<VT_Shared_Image> picture(VT_Shared_Image::from_rows(
//       width, height,
//       [&](int32_t first_row, int32_t count, uint32_t* pixels) { return decode(first_row, count, pixels); },
//       VT_Image_Rows::transparent));
//   // Clip everything that follows to a rectangle (any contours, holes by
//   // the even-odd rule):
//   const VT_DC_Point box[] = {{10, 10}, {500, 10}, {500, 400}, {10, 400}};
//   const int32_t counts[] = {4};
//   renderer.set_clip(box, counts);
//   // The image with its top-left corner at (10, 400), scaled to 490 x 390
//   // device pixels:
//   renderer.image(*picture, VT_Image_Placement::to_corners({10, 400}, {500, 400}, {10, 10}, width, height));
//   renderer.clear_clip();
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
//
// A filled area on its way to the page, stage by stage. Each stage has one
// job and hands the next one a plain list, so that any one of them can be
// changed without reading the others (the files are in src/render/):
//  1. Guard clip (guard_clip.h): cuts each contour to a box a little larger
//     than the device window and rounds the points to integer pixels.
//     Strokes are first turned into triangle strips of their outline
//     (stroke.h) and join the path at stage 4.
//  2. Span scan (span_scanner.h): the contours, by the fill rule, as the
//     covered pixels of each row, [x0, x1) spans, bottom row first.
//  3. Rectangle merge (rect_merger.h): a span that repeats in the next row
//     grows one rectangle; each rectangle is a strip of four points.
//  4. Strip batching (strip_writer.h): strips joined into one through
//     triangles of no area and handed to the device's polytriangle action
//     (13) in batches.
//  5. The device's polytriangle action, the device's own: for every
//     triangle of the strip it calls the host's polygon fill
//     (VD_Fill_2DI_Polygon, vexel/standard_routines.h), or the host's own
//     polytriangle routine for a clipped or screened strip.
//  6. The host's polygon fill (src/render/standard_routines.cpp): scans the
//     triangle again into spans and calls the device's dot action (87) once
//     per covered pixel, in batches of rows.
//  7. The device's dot action: writes the pixel, or above 400 dpi gathers
//     its square into column runs that are written in page order.
// Stages 5 and 7 belong to the device and follow its description; stages
// 1 to 4 and 6 are the host's. An area therefore passes two span scans (2
// and 6) and reaches the device a pixel at a time; a faster path changes the
// host's stages, the device's staying as they are.
#pragma once

#include <cstdint>
#include <span>

#include "plotcfg/device_data.h"
#include "vexel/action_types.h"
#include "vexel/render_color.h"
#include "vexel/rendition.h"
#include "vexel/shared_image.h"

enum class VT_Fill_Rule { even_odd, nonzero };

// The ends of an open thick line: butt ends stop at the end points, square
// ends reach half the line width beyond them.
enum class VT_Line_Cap { butt, square };

// Where an image goes: the affine map from the image's pixel space (x to the
// right, y down, (0, 0) the top-left corner of the image, one unit per pixel)
// to device coordinates:
//   device x = a * x + c * y + e,  device y = b * x + d * y + f.
struct VT_Image_Placement {
    double a = 1, b = 0, c = 0, d = -1, e = 0, f = 0;

    // The map that puts the image's top-left, top-right and bottom-left
    // corners on these device points (any rotation, scale or shear).
    static VT_Image_Placement to_corners(const VT_DC_Point& top_left, const VT_DC_Point& top_right,
                                         const VT_DC_Point& bottom_left, int32_t width, int32_t height);
};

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

    // Draws an image. It covers the device pixels of the bounding box of its
    // placed corners (rounded as areas are); each pixel shows the image pixel
    // under its centre, and pixels the image does not reach show nothing.
    // The device receives it through its integer image action (91), else its
    // floating-point one (89); a device with neither gets it through
    // VD_Standard_Draw_DCI_Image. An image made on a row filler (from_rows)
    // arrives as one image of format code VT_IMAGE_ROW_SOURCE whose strips
    // are sampled from the image's rows on demand; an image held in memory
    // (from_pixels) arrives as images of format code VT_IMAGE_RGB32 holding
    // its placed device pixels, in bands of at most 1 Mi pixels from the top,
    // with pixels the image does not reach transparent. Bitonal image data
    // is drawn in the drawing colour. False, drawing nothing, when the
    // placement is not a finite, invertible map or the image has no pixels;
    // false, having drawn the bands before it, when a band cannot be made.
    bool image(const VT_Shared_Image& image, const VT_Image_Placement& placement);

    // Clips everything drawn from now on to the area of the closed contours
    // (`counts[i]` points in contour i, one after the other in `points`) by
    // the even-odd rule, as VT_Contour_Set_Data holds it: the rendition gets
    // the region, and the device's actions clip by it (dots per pixel, strips
    // through the host's polytriangle, images through their row source).
    // A contour with a point that is not a finite number, or counts beyond
    // the points, leave the clip as it was and answer false.
    bool set_clip(std::span<const VT_DC_Point> points, std::span<const int32_t> counts);
    // Drawing is no longer clipped.
    void clear_clip();

private:
    void prepare(float line_weight);

    VT_Plotter_Device_Data& m_device;
    float m_dpi;
    uint32_t m_color = 0;
    VT_Rendition m_rendition;
    VT_Render_Color_Map m_colors;
};
