// Images of a PDF page as images of the drawing model: a JPEG of grey or
// RGB pixels as the bytes it is (decoded row by row when plotted), any other
// image decoded by MuPDF and kept as a PNG (8 bits grey or RGB, with alpha
// from its soft mask or a stencil mask; one bit grey as black and white).
#pragma once

#include <cstdint>
#include <vector>

#include "mupdf_context.h"
#include "svg_drawing.h"

namespace pdf::detail {

// The pixels of `image`. Throws MupdfError when MuPDF cannot decode them.
svg::ImageData image_data(fz_context* context, fz_image* image);

// The pixels of a stencil mask `image`: `color` where the mask paints,
// transparent elsewhere.
svg::ImageData stencil_data(fz_context* context, fz_image* image, svg::Color color);

// A decoded pixmap (grey or RGB, with or without alpha) as PNG data.
svg::ImageData png_data(fz_context* context, fz_pixmap* pixmap);

}  // namespace pdf::detail
