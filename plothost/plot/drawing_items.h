// The shapes and images of a drawing in the order they are drawn, and where
// each lands on the device.
#pragma once

#include <cstddef>
#include <vector>

#include "flat_canvas.h"
#include "page_placement.h"
#include "svg_drawing.h"
#include "vexel/render.h"

// One drawn element: a shape or an image of the drawing.
struct DrawnItem {
    bool image;
    std::size_t index;  // in Drawing::shapes or Drawing::images
};

// Shapes and images interleaved in drawing order.
std::vector<DrawnItem> drawing_order(const svg::Drawing& drawing);

// The group the item is composed in, if any.
const std::optional<std::size_t>& group_of(const svg::Drawing& drawing, const DrawnItem& item);

// Whether the item needs composing with what lies beneath it: it lies in a
// group, or its fill or stroke is not opaque or is a gradient.
bool needs_composing(const svg::Drawing& drawing, const DrawnItem& item);

// The contours in device coordinates, in full precision.
std::vector<DeviceContour> device_contours_exact(const std::vector<svg::Contour>& contours,
                                                 const PagePlacement& placement);

// The outline of the shape's stroke in millimetres: its own, or for a
// stroke drawn as a line, the line's outline at its width, at least
// `min_width_mm` (a device's thinnest line).
std::vector<svg::Contour> stroke_area(const svg::Shape& shape, double min_width_mm);

// The image's pixel grid in device coordinates, in full precision.
VT_Image_Placement device_placement(const svg::Image& image, const PagePlacement& placement);

// The printed pixels of the page.
PixelBox page_box(const PagePlacement& placement);

// The device pixels an item may touch (its clip region's box included), at
// most `page`.
PixelBox item_box(const svg::Drawing& drawing, const DrawnItem& item, const PagePlacement& placement,
                  const PixelBox& page);
