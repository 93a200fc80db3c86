/*
 * Builds PWG Raster test data with the CUPS raster writer and reads the preview's results back.
 * make_page fills a header and a repeatable pixel pattern, write_stream turns a list of such pages
 * into one stream, and header_bytes cuts a single header out of that stream. white_page_stream
 * then hand-assembles a page of any size from such a header and a few bytes of row data. read_png
 * and the file helpers let tests compare what was written with the pages they started from.
 */
#include "pwg_test_data.h"

#include <arpa/inet.h>
#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>

namespace preview_test {

namespace {

// Write callback for cupsRasterOpenIO: appends the bytes to the vector passed as context and
// reports all of them as written.
ssize_t append(void* context, unsigned char* bytes, size_t count) {
    auto* data = static_cast<std::vector<uint8_t>*>(context);
    data->insert(data->end(), bytes, bytes + count);
    return static_cast<ssize_t>(count);
}

// Byte offset of cupsInteger[8] within the page header, each integer taking 4 bytes; the info test
// reports this field as the quality.
constexpr size_t kPrintQualityOffset = offsetof(cups_page_header2_t, cupsInteger) + 8 * 4;

}  // namespace

// An 8-bit chunked page at 360 dpi on 595 x 842 points, grey for one channel and sRGB otherwise;
// pixel i is i * 7 + i / 5 + seed * 31 cut to a byte, so for seed 1 byte 5 is 35 + 1 + 31 = 67,
// and different seeds give different pages.
TestPage make_page(unsigned width, unsigned height, unsigned channels, unsigned seed) {
    TestPage page{};
    cups_page_header2_t& h = page.header;
    h.HWResolution[0] = h.HWResolution[1] = 360;
    h.PageSize[0] = 595;
    h.PageSize[1] = 842;
    h.cupsWidth = width;
    h.cupsHeight = height;
    h.cupsBitsPerColor = 8;
    h.cupsBitsPerPixel = 8 * channels;
    h.cupsBytesPerLine = width * channels;
    h.cupsColorOrder = CUPS_ORDER_CHUNKED;
    h.cupsColorSpace = channels == 1 ? CUPS_CSPACE_SW : CUPS_CSPACE_SRGB;
    h.cupsNumColors = channels;
    h.cupsInteger[8] = 4;
    std::strcpy(h.MediaType, "stationery");
    page.pixels.resize(static_cast<size_t>(h.cupsBytesPerLine) * height);
    for (size_t i = 0; i < page.pixels.size(); ++i)
        page.pixels[i] = static_cast<uint8_t>(i * 7 + i / 5 + seed * 31);
    return page;
}

std::vector<uint8_t> write_stream(const std::vector<TestPage>& pages) {
    std::vector<uint8_t> data;
    cups_raster_t* raster = cupsRasterOpenIO(append, &data, CUPS_RASTER_WRITE_PWG);
    // Each page is taken by copy because cupsRasterWriteHeader2 takes a non-const header, leaving
    // the caller's pages as they were.
    for (TestPage page : pages) {
        const size_t header_at = data.size();
        cupsRasterWriteHeader2(raster, &page.header);
        // After the header is written, its bytes at kPrintQualityOffset are overwritten with
        // cupsInteger[8] in big-endian order, so the stream holds the quality the page set
        // whatever the writer put there.
        const uint32_t quality = htonl(page.header.cupsInteger[8]);
        std::memcpy(&data[header_at + kPrintQualityOffset], &quality, sizeof quality);
        cupsRasterWritePixels(raster, page.pixels.data(),
                              static_cast<unsigned>(page.pixels.size()));
    }
    cupsRasterClose(raster);
    return data;
}

std::vector<uint8_t> header_bytes(const TestPage& page) {
    const std::vector<uint8_t> stream = write_stream({page});
    // Skips the 4-byte sync word and keeps exactly sizeof(cups_page_header2_t) bytes, dropping the
    // page's rows.
    return {stream.begin() + 4, stream.begin() + 4 + sizeof(cups_page_header2_t)};
}

std::vector<uint8_t> white_page_stream(unsigned width, unsigned height, unsigned dpi, unsigned points_wide,
                                       unsigned points_high) {
    // A one-channel page of the requested size, with no pixel data, so only the header comes from
    // the writer.
    TestPage page = make_page(1, 1, 1);
    page.header.cupsWidth = width;
    page.header.cupsHeight = height;
    page.header.cupsBytesPerLine = width;
    page.header.HWResolution[0] = page.header.HWResolution[1] = dpi;
    page.header.PageSize[0] = points_wide;
    page.header.PageSize[1] = points_high;
    page.pixels.clear();
    std::vector<uint8_t> data = {'R', 'a', 'S', '2'};
    const std::vector<uint8_t> header = header_bytes(page);
    data.insert(data.end(), header.begin(), header.end());
    // A line repeated up to 256 times, filled with white by run code 128.
    for (unsigned row = 0; row < height; row += 256) {
        // Each group writes its line repeat count, rows minus one, then 128; for 1000 rows that is
        // 255, 255, 255, then 231 for the last 232 rows.
        data.push_back(static_cast<uint8_t>(std::min(height - row, 256u) - 1));
        data.push_back(128);
    }
    return data;
}

PngImage read_png(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Any failure in reading returns a default PngImage.
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    PngImage result;
    result.width = image.width;
    result.height = image.height;
    result.channels = PNG_IMAGE_SAMPLE_CHANNELS(image.format);
    // Sized for the file's own format; a row stride of 0 in png_image_finish_read packs the rows
    // back to back.
    result.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr)) return {};
    return result;
}

void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& data) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()),
               static_cast<std::streamsize>(data.size()));
}

std::vector<uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace preview_test
