// A sheet as a one-page PostScript program for Ghostscript, with the same
// geometry as its SVG: the page is the sheet's size, user space is turned
// into millimetres with y down, and the photo is a colorimage with its
// samples inline.
#pragma once

#include <ostream>

#include "sheet.h"

namespace bench {

void write_postscript(const Sheet& sheet, std::ostream& out);

}  // namespace bench
