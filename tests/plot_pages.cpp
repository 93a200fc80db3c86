/*
 * Reads PWG Raster pages back through pwg::Raster_Reader and turns each 24-bit RGB or 8-bit grey
 * page into a row-by-row array of Rgb. It also holds the small helpers the plot tests share:
 * colour text, configuration text, roll-size names, millimetre-to-pixel rounding and whole-file
 * reading.
 */
#include "plot_pages.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include <cups/raster.h>

#include "pwg/raster_reader.h"

namespace fs = std::filesystem;

std::string to_string(const Rgb& colour) {
    // Appended in place: GCC 12 at -O3 reports a false -Wrestrict for
    // "literal" + std::string temporaries.
    std::string text = "(";
    // std::to_string promotes each uint8_t to a number, so Rgb{255, 0, 0} gives "(255, 0, 0)" and
    // not characters.
    text.append(std::to_string(colour.r)).append(", ").append(std::to_string(colour.g));
    text.append(", ").append(std::to_string(colour.b)).append(")");
    return text;
}

std::vector<RasterPage> read_raster_pages(const fs::path& file, std::string* problem) {
    std::vector<RasterPage> pages;
    pwg::Raster_Reader reader(file);
    // An unopenable file gives no pages. The reason is written only when the caller passed
    // somewhere to put it.
    if (!reader.opened()) {
        if (problem) *problem = "cannot open " + file.string();
        return pages;
    }
    cups_page_header2_t header;
    while (reader.next_page(header)) {
        RasterPage page;
        page.width = header.cupsWidth;
        page.height = header.cupsHeight;
        page.dpi_x = header.HWResolution[0];
        page.dpi_y = header.HWResolution[1];
        page.color_space = header.cupsColorSpace;
        page.bits_per_pixel = header.cupsBitsPerPixel;
        // Only these two layouts are decoded. Any other layout stops reading and sets the problem,
        // but the pages already read are still returned.
        const bool rgb = (header.cupsColorSpace == CUPS_CSPACE_SRGB || header.cupsColorSpace == CUPS_CSPACE_RGB) &&
                         header.cupsBitsPerPixel == 24;
        const bool grey = (header.cupsColorSpace == CUPS_CSPACE_SW || header.cupsColorSpace == CUPS_CSPACE_W) &&
                          header.cupsBitsPerPixel == 8;
        if (!rgb && !grey) {
            if (problem)
                *problem = "page " + std::to_string(pages.size() + 1) + ": colour space " +
                           std::to_string(header.cupsColorSpace) + " at " + std::to_string(header.cupsBitsPerPixel) +
                           " bits per pixel";
            break;
        }
        // The cast widens the product before multiplying, so a large width times height is not
        // computed in unsigned int.
        page.pixels.resize(static_cast<std::size_t>(page.width) * page.height);
        std::vector<unsigned char> line(header.cupsBytesPerLine);
        bool complete = true;
        // The row loop stops at the first row read_row cannot fill. The inner loop also checks
        // complete, so a failed row is never copied.
        for (unsigned y = 0; y < page.height && complete; ++y) {
            complete = reader.read_row(line);
            Rgb* row = &page.pixels[static_cast<std::size_t>(y) * page.width];
            for (unsigned x = 0; x < page.width && complete; ++x)
                row[x] = rgb ? Rgb{line[3 * x], line[3 * x + 1], line[3 * x + 2]} : Rgb{line[x], line[x], line[x]};
        }
        // A page with short pixel data is dropped, not returned half-filled.
        if (!complete) {
            if (problem) *problem = "page " + std::to_string(pages.size() + 1) + ": short pixel data";
            break;
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

std::string plot_configuration(const std::string& source, const std::string& size, int resolution, int copies,
                               double printable_width, double printable_height) {
    std::ostringstream text;
    text << "node configuration\n"
         << "  text media_source = \"" << source << "\"\n"
         << "  text media_size = \"" << size << "\"\n"
         << "  integer resolution = " << resolution << "\n"
         << "  integer copies = " << copies << "\n";
    // A printable width of 0, the default, leaves out the printable_area node. For example, 30 and
    // 20 give x2 = 30 and y2 = 20, both from 0.
    if (printable_width > 0)
        text << "  node printable_area\n    real x1 = 0\n    real x2 = " << printable_width
             << "\n    real y1 = 0\n    real y2 = " << printable_height << "\n  end\n";
    text << "end\n";
    return text.str();
}

std::string user_roll_size(const std::string& deliverable) {
    // The match is case-sensitive on the substring "305164_it" of the deliverable's name. Any name
    // that matches neither pattern gets the English size.
    if (deliverable.find("305164_it") != std::string::npos) return "User-Rotolo";
    if (deliverable.find("305164_sp") != std::string::npos) return "User-Rollo_Papel";
    return "User-Roll_Paper";
}

// For example, 30 mm at 360 dpi is 425.20 pixels; adding 0.5 and flooring gives 425. Exactly half
// a pixel becomes 1.
unsigned pixels_of(double mm, double dpi) { return static_cast<unsigned>(std::floor(mm / 25.4 * dpi + 0.5)); }

std::string file_contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}
