// What --info shows of a page header.
#pragma once

#include <cups/raster.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "pwg_format.h"

namespace plothost::preview {

// The page's header as JSON: resolution, size in points and pixels, colour
// space, quality, rendering intent and media type, with the page's place in
// the data and its PNG file.
nlohmann::ordered_json page_info(const cups_page_header2_t& header, const PageFormat& format,
                                 size_t stream, size_t page, const std::filesystem::path& file);

}  // namespace plothost::preview
