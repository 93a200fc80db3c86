// Draws an SVG drawing through the host's renderer in drawing order: fills
// as areas with their fill rule, strokes as lines of their width, images as
// host images whose rows are decoded on demand (image_row_window.h), each
// within its clip region, handed to the renderer in device coordinates.
#pragma once

#include <string>
#include <vector>

#include "page_placement.h"
#include "svg_drawing.h"
#include "vexel/render.h"

// Answers what could not be drawn ("line 12: image: the PNG data ends
// early"); everything else is drawn all the same.
std::vector<std::string> render_drawing(const svg::Drawing& drawing, const PagePlacement& placement,
                                        VT_Renderer& renderer);
