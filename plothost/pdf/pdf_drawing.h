// The PDF reader of `plothost plot`: each page of a PDF document turned into
// the drawing model the SVG reader produces (svg_drawing.h), so the same
// renderer plots it. MuPDF interprets the page and hands its content to a
// device of ours, so that paths, fills and strokes stay vectors:
//
// - Paths: filled under their fill rule; stroked as the area the stroke
//   paints (svg/stroker.h: width, caps, joins, miter limit and dash pattern
//   taken in the path's own space, then mapped to the page, so an unequal
//   scale widens the stroke as it widens the path); a width of 0, the
//   thinnest line, is one device pixel. Curves flattened to the caller's
//   tolerance.
// - Text: the glyph outlines of its fonts (embedded, or MuPDF's built-in
//   replacements of the standard 14), filled or stroked as the text render
//   mode says; Type 3 glyphs are run as the content they are. Invisible text
//   is not drawn.
// - Clips: clip paths and clipping text, nested clips intersected exactly
//   (with Clipper), so each shape and image has one clip region.
// - Images: a JPEG of grey or RGB pixels is handed over as it stands and
//   decoded row by row when it is plotted; any other image is decoded by
//   MuPDF (with its soft mask as alpha when the mask has the image's size,
//   one bit grey as black and white, stencil masks in their colour) and
//   kept as a PNG.
// - Shadings (gradients) are rendered by MuPDF into an image at the
//   resolution the tolerance stands for, clipped like any image.
// - Transparency as the SVG reader has it: content painted at an alpha
//   below 1 carries it as its fill or stroke opacity (an image is a group of
//   its own at that opacity), a transparency group at an alpha below 1 is a
//   group of the drawing, composed and laid over what lies beneath (the
//   renderer flattens it for the device); content of alpha 0, or in a group
//   of alpha 0, is not drawn. Blend modes other than normal are drawn as
//   normal. Soft masks are not applied (listed as "soft mask"), their
//   content drawn unmasked; tiling patterns are not drawn ("pattern");
//   a clip by a stroke's area or an image mask clips by its bounding box
//   ("clip by a stroke or an image mask").
//
// The drawing's size is the page's media box (turned by the page's Rotate),
// in millimetres, y down from its top-left corner.
//
// Bad input is a ReadError naming the file (and the page), never a partial
// drawing: a file that is not a PDF, encrypted, damaged (a broken
// cross-reference table that had to be rebuilt, content MuPDF reports errors
// in), larger than svg::max_file_bytes, a page with coordinates beyond
// svg::max_coordinate_mm or more than svg::max_points points, or a document
// that needs more than max_pdf_memory_bytes of memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <vector>

#include "svg_drawing.h"

namespace pdf {

// What MuPDF may allocate for one document, its decoded images included.
inline constexpr std::size_t max_pdf_memory_bytes = std::size_t{768} << 20;

// Whether `file` is a regular file whose first 1024 bytes hold "%PDF-" (a
// PDF header may follow some leading bytes).
bool is_pdf(const std::filesystem::path& file);

// The number of pages of the PDF document in `file`.
int page_count(const std::filesystem::path& file);

// The pages `indices` (from 0) of the PDF document in `file`, in that order.
// Throws ReadError as above, and when an index is not a page of the document.
std::vector<svg::Drawing> read_pdf_pages(const std::filesystem::path& file, std::span<const int> indices,
                                         double tolerance_mm);

}  // namespace pdf
