// A sheet as an SVG drawing in millimetres, the way a CAD program exports
// one: fills first, then strokes grouped by pen, then the photo as an
// embedded PNG.
#pragma once

#include <ostream>

#include "sheet.h"

namespace bench {

void write_svg(const Sheet& sheet, std::ostream& out);

}  // namespace bench
