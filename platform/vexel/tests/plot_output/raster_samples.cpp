/*
 * Builds sample pages with fixed, seed-driven pixels and writes them into one PWG Raster stream
 * through the libcups raster writer. It parses documents back into pages with pwg::Raster_Reader,
 * so a test can compare what was written with what was read. write_stream records where each
 * page's header starts in the byte string. same_page recomputes a sample's pixels and compares
 * them, along with size, resolution and color space, against a page read back.
 */
#include "raster_samples.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <cups/raster.h>

#include "pwg/raster_reader.h"

namespace {

// Write callback for cupsRasterOpenIO: it appends the bytes to the std::string passed as context
// and always reports the full size, so the writer never sees a short write.
ssize_t append(void* context, unsigned char* data, size_t size) {
    static_cast<std::string*>(context)->append(reinterpret_cast<const char*>(data), size);
    return static_cast<ssize_t>(size);
}

// Bytes per pixel: 3 for sRGB and 1 for gray. This one value drives pixel generation, bits per
// pixel, bytes per line and cupsNumColors, so they stay consistent.
unsigned channels(const Sample_Page& page) { return page.color ? 3 : 1; }

}  // namespace

// Values are pushed row by row, pixel by pixel, channel by channel, which is the chunked order
// write_stream declares. The result holds width × height × channels bytes.
std::vector<unsigned char> Sample_Page::pixels() const {
    std::vector<unsigned char> result;
    const unsigned n = channels(*this);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            for (unsigned c = 0; c < n; ++c) {
                // Lines repeat in threes; the left third is one run, the rest varies.
                const unsigned row = y / 3;
                // Truncated to a byte when pushed. Example with seed 1, width 9, y 4 (row 1): x 0
                // to 2 all give 7 + 1 = 8; x 4, c 0 gives 31 + 11 + 80 = 122.
                const unsigned value = x < width / 3 ? seed * 7 + row : seed * 31 + row * 11 + x * x * 5 + c * 70;
                result.push_back(static_cast<unsigned char>(value));
            }
    return result;
}

Sample_Stream write_stream(const std::vector<Sample_Page>& pages) {
    Sample_Stream stream;
    cups_raster_t* raster = cupsRasterOpenIO(append, &stream.bytes, CUPS_RASTER_WRITE_PWG);
    for (const Sample_Page& page : pages) {
        // Zero-initialised, so every header field not set below is zero.
        cups_page_header2_t header{};
        std::strcpy(header.MediaColor, "white");
        header.HWResolution[0] = header.HWResolution[1] = page.dpi;
        // Page size in points, rounded down and then plus one. Example: width 100 at 360 dpi gives
        // 7200 / 360 + 1 = 21.
        header.PageSize[0] = page.width * 72 / page.dpi + 1;
        header.PageSize[1] = page.height * 72 / page.dpi + 1;
        header.cupsWidth = page.width;
        header.cupsHeight = page.height;
        header.cupsBitsPerColor = 8;
        header.cupsBitsPerPixel = 8 * channels(page);
        header.cupsBytesPerLine = page.width * channels(page);
        header.cupsColorOrder = CUPS_ORDER_CHUNKED;
        header.cupsColorSpace = page.color ? CUPS_CSPACE_SRGB : CUPS_CSPACE_SW;
        header.cupsNumColors = channels(page);
        // Taken before the header is written, so each offset marks where that page's header
        // begins.
        stream.page_offsets.push_back(stream.bytes.size());
        cupsRasterWriteHeader2(raster, &header);
        std::vector<unsigned char> pixels = page.pixels();
        cupsRasterWritePixels(raster, pixels.data(), static_cast<unsigned>(pixels.size()));
    }
    // Closing finishes the stream; stream.bytes is only complete after this call.
    cupsRasterClose(raster);
    return stream;
}

std::vector<Read_Page> read_document(const std::string& bytes) {
    std::vector<Read_Page> pages;
    // The reader views the string's bytes in place, so bytes must outlive it.
    pwg::Raster_Reader reader{std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())};
    cups_page_header2_t header;
    while (reader.next_page(header)) {
        Read_Page page{header.cupsWidth, header.cupsHeight, header.HWResolution[0], header.cupsColorSpace, {}};
        // Widened to size_t before multiplying, so bytes per line × height is not computed in 32
        // bits.
        page.pixels.resize(std::size_t{header.cupsBytesPerLine} * header.cupsHeight);
        // An empty page reads nothing. If a read fails, the pixels are cleared, so same_page then
        // rejects a non-empty sample.
        if (!page.pixels.empty() && !reader.read_row(page.pixels)) page.pixels.clear();
        pages.push_back(std::move(page));
    }
    return pages;
}

bool same_page(const Read_Page& read, const Sample_Page& sample) {
    // Uses the same color-to-color-space mapping as write_stream.
    return read.width == sample.width && read.height == sample.height && read.dpi == sample.dpi &&
           read.color_space == static_cast<unsigned>(sample.color ? CUPS_CSPACE_SRGB : CUPS_CSPACE_SW) &&
           read.pixels == sample.pixels();
}

std::string read_file(const std::string& path) {
    // Binary mode keeps the bytes unchanged. A file that cannot be opened yields an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
