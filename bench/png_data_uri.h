// A photo as an SVG image reference: a PNG file (written by libpng) in a
// base64 data URI.
#pragma once

#include <string>

#include "sheet.h"

namespace bench {

// Throws std::runtime_error when libpng cannot encode the pixels.
std::string png_data_uri(const Photo& photo);

}  // namespace bench
