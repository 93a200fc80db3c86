// An image file plotted as a drawing of its own: one image covering the
// whole drawing, at the size its pixels have at the resolution the image
// declares (image_rows.h: PNG pHYs, JPEG JFIF or EXIF, TIFF resolution
// tags), or at default_image_dpi when it declares none. The pixels are
// decoded row by row when the drawing is plotted, as for an image in an SVG
// drawing. Of a TIFF with several images (pages), the first is the drawing.
#pragma once

#include <filesystem>

#include "svg_drawing.h"

namespace svg {

inline constexpr double default_image_dpi = 300;

// Reads the header of the image in `file`. The drawing's single image has
// line 0 (no line applies); Drawing::substituted says when the resolution
// was taken as default_image_dpi. Throws ReadError when the file cannot be
// read, is not an image of `format`, is damaged in its header or larger
// than max_image_side, or when its resolution would make it larger than
// max_coordinate_mm.
Drawing read_image_drawing(const std::filesystem::path& file, ImageData::Format format);

}  // namespace svg
