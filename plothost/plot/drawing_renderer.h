// Draws an SVG drawing through the host's renderer in drawing order: fills
// as areas with their fill rule, strokes as lines of their width, images as
// host images, each within its clip region, handed to the renderer in device
// coordinates. An image whose decoded pixels fit in_memory_image_bytes is
// held in memory while it is drawn, so it reaches the device as pixel
// arrays, to which the device applies its colour rules; a larger scan is
// decoded row by row as the device streams it (image_row_window.h) and never
// held whole. A turned image (or mirrored, or skewed) is held in memory up to
// in_memory_turned_image_bytes: the device's rows run across it, so each
// strip of the page needs every row of the image, and a scan streamed so
// would be decoded again for each strip.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "page_placement.h"
#include "svg_drawing.h"
#include "vexel/render.h"

// The largest image held in memory while it is drawn: 16 MiB of decoded
// 32-bit pixels (a 2048 x 2048 photo); turned, 256 MiB (an 8000 x 8000 one).
inline constexpr std::size_t in_memory_image_bytes = std::size_t{16} << 20;
inline constexpr std::size_t in_memory_turned_image_bytes = std::size_t{256} << 20;

// Answers what could not be drawn ("line 12: image: the PNG data ends
// early"; an image of no line, an image file plotted as a drawing, says
// "image: ..."); everything else is drawn all the same.
std::vector<std::string> render_drawing(const svg::Drawing& drawing, const PagePlacement& placement,
                                        VT_Renderer& renderer);
