// The pages the preview reads: PWG Raster, 8 bits per colour, chunked sGray
// or sRGB.
#pragma once

#include <cstdint>
#include <string>

namespace plothost::preview {

// The largest page read: what the PNG writer takes on each side, and a
// bound on the pixels of a page, so that a small stream that declares a
// huge white page (a compression bomb) is refused instead of decoded for
// hours. An A0 or ARCH E sheet at 720 dpi stays within it.
inline constexpr unsigned kMaxPageSide = 1000000;
inline constexpr unsigned long long kMaxPagePixels = 1000000000;
// Resolutions read, in dots per inch.
inline constexpr unsigned kMaxResolution = 9600;
// How far the pixels may reach beyond the page size: borderless printing
// covers the paper's edges.
inline constexpr unsigned kPageOverreachPoints = 72;

struct PageFormat {
    unsigned width;
    unsigned height;
    unsigned channels;  // 1 sGray, 3 sRGB
};

// Checks a page header as stored (1796 bytes, big-endian fields): the pixel
// format, the resolution, and the size in pixels against the limits above
// and against the page size at that resolution. `where` names the page in
// the error thrown (PreviewError) for a page the preview cannot read.
PageFormat check_page_format(const uint8_t* header, const std::string& where);

}  // namespace plothost::preview
