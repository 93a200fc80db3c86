// Draws the shapes of an SVG drawing through the host's renderer: fills as
// areas with their fill rule, strokes as lines of their width.
#pragma once

#include "page_placement.h"
#include "svg_drawing.h"
#include "vexel/render.h"

void render_drawing(const svg::Drawing& drawing, const PagePlacement& placement, VT_Renderer& renderer);
