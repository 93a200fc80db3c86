// The pages the preview reads: PWG Raster, 8 bits per colour, chunked sGray
// or sRGB.
#pragma once

#include <cstdint>
#include <string>

namespace plothost::preview {

// Widest page read, in pixels (a row is kept in memory).
inline constexpr unsigned kMaxPageWidth = 1u << 20;

struct PageFormat {
    unsigned width;
    unsigned height;
    unsigned channels;  // 1 sGray, 3 sRGB
};

// Checks a page header as stored (1796 bytes, big-endian fields); `where`
// names the page in the error thrown (PreviewError) for a page the preview
// cannot read.
PageFormat check_page_format(const uint8_t* header, const std::string& where);

}  // namespace plothost::preview
