// The PWG Raster page header of a page: what the job and page records
// become in the fields that PWG Raster defines.
#pragma once

#include <cups/raster.h>

#include <cstdint>

#include "call_records.h"

namespace qx {

// Readable PWG media-type keyword of an engine media code ("other" for a
// code the engine does not know).
const char* media_type_keyword(int32_t media_code);

// Colour channels of the job's pages: 3 (sRGB) or 1 (sGray).
int page_channels(const JobSettings& job);

cups_page_header2_t make_page_header(const JobSettings& job, const PageSettings& page,
                                     int32_t width);

}  // namespace qx
