// The host's standard drawing routines: what a device hands back to the host
// for the primitives it does not paint itself. They break filled areas down
// to the device's dot action (position 87 of the action table).
//
// Coverage rule. A VT_DCI_Point names a pixel: (x, y) is the centre of pixel
// column x, pixel row y (y up). A filled polygon paints the pixels whose
// centres lie inside it. A centre on the boundary belongs to the area on its
// right (+x) side, and a centre on a horizontal boundary to the area above it
// (+y): in each row the pixels x with left <= x < right are painted, and a
// polygon covers the rows y with bottom <= y < top. So a rectangle with the
// corners (x0, y0) and (x1, y1) paints exactly (x1 - x0) x (y1 - y0) pixels,
// and polygons that share an edge never paint a pixel twice nor leave one out.
// Degenerate polygons (no area) paint nothing.
#pragma once

#include <cstdint>

#include "vexel/action_types.h"
#include "vexel/generation.h"

class VT_Plotter_Device_Data;
class VT_Rendition;

// Fill codes of a rendition (VT_Rendition::fill_code).
// Solid: every covered pixel is painted.
constexpr int32_t VT_FILL_SOLID = 0;
// Screened: a light half-tone of the area, for the shaded regions of a CAD
// sheet. Only the covered pixels on a grid of VT_FILL_SCREEN_SPACING pixels
// anchored at the device origin are painted (one pixel in four), so areas
// that adjoin line up on one grid. The device hands such strips to
// VD_Standard_Draw_DCI_Polytriangle, which paints the screen. A device whose
// dots are larger than a pixel makes the screen denser.
constexpr int32_t VT_FILL_SCREENED = 64;
constexpr int32_t VT_FILL_SCREEN_SPACING = 2;

// Fills the polygon of `count` points (closed implicitly; any shape, by the
// even-odd rule) with the device's dot action, called once per painted pixel
// with the rendition and no colour override. The dot action is looked up once
// per call; nothing is painted when it is not enabled.
//   spacing  distance of the painted dots in pixels: a covered pixel (x, y)
//            is painted only when x and y are multiples of it. 1 paints every
//            covered pixel; values below 1 count as 1.
//   step     rows handed out per batch. An ordering hint only: the painted
//            pixels never depend on it. Values below 1 count as 1.
//   wide     true: each batch is swept row by row, left to right; false: it
//            is swept column by column, bottom to top within a column.
//   outline  true: the polygon's edges are also drawn as one-pixel lines
//            (their pixels may be painted a second time); false: no outline.
// Rows and columns further than a few pixels outside the device window
// (working renderer options, when the device has set its size) are skipped.
VEXEL_API void VD_Fill_2DI_Polygon(VT_Plotter_Device_Data* device, const VT_Rendition* rendition, int32_t count,
                                   const VT_DCI_Point* points, int32_t spacing, int32_t step, bool wide,
                                   bool outline);

// The host's polytriangle: fills the triangle strip of `count` points (the
// triangles i, i+1, i+2) with the device's dot action, looked up once per
// call. Fill code VT_FILL_SCREENED paints the screen, any other code fills
// solid. A clip region of the rendition is applied by the device's dot
// action, which tests every pixel it paints (a dot larger than one pixel is
// clipped pixel by pixel); the rendition is passed on unchanged.
VEXEL_API void VD_Standard_Draw_DCI_Polytriangle(VT_Plotter_Device_Data* device, const VT_Rendition* rendition,
                                                 int32_t count, const VT_DCI_Point* points);

// The host's bitonal pixel array: rows in `format` (VT_BITONAL_*) from
// corner A to corner B, turned into the device's bitonal format (working
// renderer options) and handed to the device's bitonal pixel-array action
// (position 105) in the same call shape. Nothing is drawn when the device
// has no such action or either format is unknown.
VEXEL_API void VD_Standard_Draw_DCI_Bitonal_Image(VT_Plotter_Device_Data* device, const VT_Rendition* rendition,
                                                  const VT_DCI_Point* a, const VT_DCI_Point* b, int32_t row_stride,
                                                  const uint8_t* first_row, VT_Bitonal_Format format);

// The host's image routine: draws `image` unscaled with its top-left pixel
// at `point`, through the device's pixel-array action of its colour system
// (working renderer options): 97 RGB, 101 indexed (each colour by the
// renderer's colour mapping, vexel/render_color.h), 105 bitonal (dark pixels
// ink, in the device's bitonal format). Each opaque run of a row is one
// call; transparent pixels, and with a clip region of the rendition the
// pixels outside it, are left alone. Bitonal image data is drawn in the
// rendition's colour. A row-source image is read strip by strip as RGBA.
VEXEL_API void VD_Standard_Draw_DCI_Image(VT_Plotter_Device_Data* device, const VT_Rendition* rendition,
                                          const VT_DCI_Point* point, const VT_Shared_Image* image);
