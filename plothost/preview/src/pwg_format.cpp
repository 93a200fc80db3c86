/*
 * Checks one stored PWG Raster page header before any decoding and derives the page's width,
 * height and channel count. Fields are read at their CUPS header offsets from the raw bytes. They
 * are checked in order: media class, pixel format, size in pixels against the limits, bytes per
 * line, then resolution and page size for each axis. The first failed check throws PreviewError
 * naming the page.
 */
#include "pwg_format.h"

#include <cups/raster.h>

#include <cstddef>
#include <cstring>
#include <span>

#include "preview_error.h"
#include "pwg/header_fields.h"

namespace plothost::preview {

namespace {

// Fields are read from the bytes rather than through the CUPS header type:
// its enum fields may hold any value in bad data.
struct StoredHeader {
    std::span<const uint8_t, pwg::header_size> bytes;

    unsigned field(size_t offset) const { return pwg::header_field(bytes, offset); }
};

// offsetof on the CUPS type gives each field's offset in the stored header, whose value is then
// read from the bytes.
#define HEADER_FIELD(stored, name) stored.field(offsetof(cups_page_header2_t, name))

void require(bool condition, const std::string& where, const std::string& what) {
    if (!condition) throw PreviewError(where + ": " + what);
}

}  // namespace

PageFormat check_page_format(const uint8_t* header, const std::string& where) {
    // The caller must supply at least pwg::header_size bytes; walk_page checks this before
    // calling.
    const StoredHeader stored{std::span<const uint8_t, pwg::header_size>(header, pwg::header_size)};
    const char* media_class =
        reinterpret_cast<const char*>(header) + offsetof(cups_page_header2_t, MediaClass);
    // strncmp is bounded by the field's size, so an unterminated field is not read past.
    require(std::strncmp(media_class, "PwgRaster", sizeof(cups_page_header2_t::MediaClass)) == 0,
            where, "not a PWG Raster page header");
    const unsigned space = HEADER_FIELD(stored, cupsColorSpace);
    const unsigned colours = HEADER_FIELD(stored, cupsNumColors);
    const unsigned bits = HEADER_FIELD(stored, cupsBitsPerColor);
    const bool grey = space == CUPS_CSPACE_SW && colours == 1;
    const bool rgb = space == CUPS_CSPACE_SRGB && colours == 3;
    // Neither grey nor RGB also gives 1 here, but the next check then fails.
    const unsigned channels = rgb ? 3 : 1;
    // Bits per pixel must be 8 times the channels, for example 24 for sRGB; chunked order keeps
    // each pixel's colours together.
    require((grey || rgb) && bits == 8 && HEADER_FIELD(stored, cupsBitsPerPixel) == 8 * channels &&
                HEADER_FIELD(stored, cupsColorOrder) == CUPS_ORDER_CHUNKED,
            where,
            "unsupported pixel format (colour space " + std::to_string(space) + ", " +
                std::to_string(colours) + " colours, " + std::to_string(bits) +
                " bits per colour); only 8-bit sGray and sRGB are read");
    const unsigned width = HEADER_FIELD(stored, cupsWidth);
    const unsigned height = HEADER_FIELD(stored, cupsHeight);
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    require(width >= 1 && height >= 1, where, "empty page (" + size + ")");
    // The product is taken in 64 bits; 1000000 x 1000000 passes the side limit, but its 10^12
    // pixels exceed the page limit.
    require(width <= kMaxPageSide && height <= kMaxPageSide &&
                static_cast<unsigned long long>(width) * height <= kMaxPagePixels,
            where,
            "page of " + size + " is too large (at most " + std::to_string(kMaxPageSide) +
                " pixels a side and " + std::to_string(kMaxPagePixels) + " pixels a page)");
    // Cannot overflow: width is at most 1000000 and channels at most 3.
    require(HEADER_FIELD(stored, cupsBytesPerLine) == width * channels, where,
            "bytes per line do not match " + std::to_string(width) + " pixels");
    const unsigned resolution[2] = {HEADER_FIELD(stored, HWResolution[0]), HEADER_FIELD(stored, HWResolution[1])};
    const unsigned points[2] = {HEADER_FIELD(stored, PageSize[0]), HEADER_FIELD(stored, PageSize[1])};
    const unsigned pixels[2] = {width, height};
    for (int axis = 0; axis < 2; ++axis) {
        // One axis is checked, but the message shows both so the whole resolution is visible.
        require(resolution[axis] >= 1 && resolution[axis] <= kMaxResolution, where,
                "unsupported resolution " + std::to_string(resolution[0]) + " x " + std::to_string(resolution[1]) +
                    " dpi (1 to " + std::to_string(kMaxResolution) + " dpi are read)");
        require(points[axis] >= 1, where,
                "no page size (" + std::to_string(points[0]) + " x " + std::to_string(points[1]) + " points)");
        // Pixels beyond the page size (in points, 1/72 inch) at the resolution.
        const unsigned long long reach =
            (static_cast<unsigned long long>(points[axis]) + kPageOverreachPoints) * resolution[axis] / 72;
        require(pixels[axis] <= reach, where,
                size + " do not fit the page size of " + std::to_string(points[0]) + " x " +
                    std::to_string(points[1]) + " points at " + std::to_string(resolution[0]) + " x " +
                    std::to_string(resolution[1]) + " dpi");
    }
    return {width, height, channels};
}

}  // namespace plothost::preview
