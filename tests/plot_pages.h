// Pages of printer data as libcups's own PWG Raster reader returns them, and
// the helpers the plot tests share: configurations, drawings, a plot run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Rgb&) const = default;
};

std::string to_string(const Rgb& colour);

// A page read back: its header's size and resolution, and every pixel as RGB
// (an sGray page gives three equal channels).
struct RasterPage {
    unsigned width = 0, height = 0;
    unsigned dpi_x = 0, dpi_y = 0;
    unsigned color_space = 0, bits_per_pixel = 0;
    std::vector<Rgb> pixels;  // row by row

    const Rgb& at(unsigned x, unsigned y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const RasterPage&) const = default;
};

// Every page libcups's reader finds in the file; `problem` says why reading
// stopped early (a colour space the tests do not decode, short pixel data).
std::vector<RasterPage> read_raster_pages(const std::filesystem::path& file, std::string* problem = nullptr);

// A plotter configuration file's text: a source and size of the model
// description, a resolution entry and copies; a printable area when given
// (x2 and y2 in mm from 0).
std::string plot_configuration(const std::string& source, const std::string& size, int resolution, int copies,
                               double printable_width = 0, double printable_height = 0);

// The user-defined roll paper size of source P0 in the language of a
// deliverable, named as the deliverable is ("varno_QM305164_it13_32_11").
std::string user_roll_size(const std::string& deliverable);

// The number of device pixels `mm` covers at `dpi`, halves rounded upwards.
unsigned pixels_of(double mm, double dpi);

std::string file_contents(const std::filesystem::path& file);
