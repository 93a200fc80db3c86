// Printer data for the preview tests, written with libcups's PWG Raster
// writer, and PNG files read back with libpng.
#pragma once

#include <cups/raster.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace preview_test {

struct TestPage {
    cups_page_header2_t header;
    std::vector<uint8_t> pixels;  // rows of cupsBytesPerLine bytes
};

// A page of pixels that differ per pixel and channel; 1 channel is sGray,
// 3 sRGB; 360 dpi, A4, quality normal.
TestPage make_page(unsigned width, unsigned height, unsigned channels, unsigned seed = 0);

// One PWG Raster stream of the pages. PrintQuality (which libcups leaves 0)
// is set in the written headers from cupsInteger[8].
std::vector<uint8_t> write_stream(const std::vector<TestPage>& pages);

// The 1796 header bytes libcups writes for the page.
std::vector<uint8_t> header_bytes(const TestPage& page);

// One PWG Raster stream of a single white sGray page of the given size,
// stored as runs that fill whole lines: a few bytes however large the page.
std::vector<uint8_t> white_page_stream(unsigned width, unsigned height, unsigned dpi, unsigned points_wide,
                                       unsigned points_high);

struct PngImage {
    unsigned width = 0;
    unsigned height = 0;
    unsigned channels = 0;
    std::vector<uint8_t> pixels;
};

// Reads a PNG file as it is stored (grey or RGB); an unreadable file gives
// an image of width 0.
PngImage read_png(const std::filesystem::path& path);

void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& data);
std::vector<uint8_t> read_file(const std::filesystem::path& path);

}  // namespace preview_test
