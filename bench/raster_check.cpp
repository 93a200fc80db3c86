/*
 * Walks a PWG Raster file page by page through pwg::Raster_Reader. check_raster reads each page
 * header and stops at a layout it cannot judge. For each other page, check_size compares the pixel
 * size with the printable area, check_page streams the rows while counting inked pixels and
 * testing probes, and check_share compares the inked share with the bounds. The reason for
 * stopping goes to RasterReport::problem, and pages already finished stay in pages.
 */
#include "raster_check.h"

#include <cmath>
#include <cstring>
#include <sstream>

#include <cups/raster.h>

#include "pwg/raster_reader.h"

namespace bench {

namespace {

// The value of an unused colour byte: paper is 255 in additive colour spaces
// (RGB, grey as white level) and 0 in subtractive ones (ink levels).
int paper_byte(cups_cspace_t space) {
    // -1 marks a space that is not read here; check_raster refuses such a page before check_page
    // builds a paper row from this value.
    switch (space) {
    case CUPS_CSPACE_W:
    case CUPS_CSPACE_RGB:
    case CUPS_CSPACE_SW:
    case CUPS_CSPACE_SRGB:
    case CUPS_CSPACE_ADOBERGB:
        return 255;
    case CUPS_CSPACE_K:
    case CUPS_CSPACE_CMY:
    case CUPS_CSPACE_CMYK:
        return 0;
    default:
        return -1;
    }
}

// Floors, so a probe lands in the pixel that contains it: 45 mm at 300 dpi is 531.5, which gives
// pixel 531.
unsigned pixel_of(double mm, unsigned dpi) { return static_cast<unsigned>(std::floor(mm / 25.4 * dpi)); }

struct ProbePixel {
    const Probe* probe;
    unsigned x, y;
};

std::string mm_text(double mm) {
    std::ostringstream text;
    text.precision(2);
    text << std::fixed << mm;
    return text.str();
}

// Checks one page whose header has been read; false when its pixels end early.
bool check_page(pwg::Raster_Reader& reader, const cups_page_header2_t& header, const Expectations& expectations,
                const std::set<std::string>& skipped, PageReport& page) {
    // With 8 bits per colour, as check_raster demands, this is the number of colours, such as 3
    // for RGB.
    const unsigned pixel_bytes = header.cupsBitsPerPixel / 8;
    std::vector<ProbePixel> probes;
    for (const Probe& probe : expectations.probes) {
        if (skipped.contains(probe.name)) continue;
        const ProbePixel pixel{&probe, pixel_of(probe.at.x, page.dpi_x), pixel_of(probe.at.y, page.dpi_y)};
        // A probe outside the page is reported once and dropped, so rows are never indexed past
        // their end.
        if (pixel.x < page.width && pixel.y < page.height)
            probes.push_back(pixel);
        else
            page.problems.push_back("probe " + probe.name + " lies outside the page");
    }
    // One row of paper bytes serves both as a template for a whole row and, through its first
    // pixel_bytes, as a template for one pixel.
    const std::vector<unsigned char> paper_row(header.cupsBytesPerLine,
                                               static_cast<unsigned char>(paper_byte(header.cupsColorSpace)));
    std::vector<unsigned char> row(header.cupsBytesPerLine);
    for (unsigned y = 0; y < page.height; ++y) {
        if (!reader.read_row(row)) return false;
        // A row equal to paper is passed over whole; only rows with something on them are compared
        // pixel by pixel.
        if (std::memcmp(row.data(), paper_row.data(), row.size()) != 0) {
            for (unsigned x = 0; x < page.width; ++x)
                page.inked += std::memcmp(&row[std::size_t{x} * pixel_bytes], paper_row.data(), pixel_bytes) != 0;
        }
        // Each probe is tested on the row that holds it, since only one row is in memory at a
        // time.
        for (const ProbePixel& pixel : probes) {
            if (pixel.y != y) continue;
            const bool ink = std::memcmp(&row[std::size_t{pixel.x} * pixel_bytes], paper_row.data(), pixel_bytes) != 0;
            if (ink != pixel.probe->ink)
                page.problems.push_back("probe " + pixel.probe->name + " at " + mm_text(pixel.probe->at.x) + ", " +
                                        mm_text(pixel.probe->at.y) + " mm (pixel " + std::to_string(pixel.x) + ", " +
                                        std::to_string(pixel.y) + ") is " + (ink ? "ink" : "paper") + ", expected " +
                                        (pixel.probe->ink ? "ink" : "paper"));
        }
    }
    return true;
}

void check_size(const Expectations& expectations, PageReport& page) {
    // Either rounding of the printable area to whole pixels is right.
    const auto near = [](unsigned pixels, double mm, unsigned dpi) { return std::fabs(pixels - mm / 25.4 * dpi) < 1; };
    if (!near(page.width, expectations.width_mm, page.dpi_x) || !near(page.height, expectations.height_mm, page.dpi_y))
        page.problems.push_back("page of " + std::to_string(page.width) + " x " + std::to_string(page.height) +
                                " pixels, expected the printable area " + mm_text(expectations.width_mm) + " x " +
                                mm_text(expectations.height_mm) + " mm");
}

void check_share(const Expectations& expectations, PageReport& page) {
    const double share = page.ink_share();
    if (share < expectations.min_ink_share || share > expectations.max_ink_share)
        page.problems.push_back("ink on " + mm_text(100 * share) + "% of the page, expected " +
                                mm_text(100 * expectations.min_ink_share) + "% to " +
                                mm_text(100 * expectations.max_ink_share) + "%");
}

}  // namespace

RasterReport check_raster(const std::filesystem::path& file, const Expectations& expectations,
                          const std::set<std::string>& skipped) {
    RasterReport report;
    pwg::Raster_Reader reader(file);
    if (!reader.opened()) {
        report.problem = "cannot be opened";
        return report;
    }
    cups_page_header2_t header;
    while (reader.next_page(header)) {
        PageReport page;
        page.width = header.cupsWidth;
        page.height = header.cupsHeight;
        page.dpi_x = header.HWResolution[0];
        page.dpi_y = header.HWResolution[1];
        const std::string where = "page " + std::to_string(report.pages.size() + 1) + ": ";
        // Only 8 bits per colour in a space that paper_byte knows, at a nonzero resolution, is
        // judged; any other page ends the walk.
        if (paper_byte(header.cupsColorSpace) < 0 || header.cupsBitsPerColor != 8 || page.dpi_x == 0 ||
            page.dpi_y == 0) {
            report.problem = where + "colour space " + std::to_string(header.cupsColorSpace) + " at " +
                             std::to_string(header.cupsBitsPerColor) + " bits per colour, " +
                             std::to_string(page.dpi_x) + " x " + std::to_string(page.dpi_y) +
                             " dpi is not read here";
            break;
        }
        check_size(expectations, page);
        // A page whose rows end early is not kept, and no later page is read.
        if (!check_page(reader, header, expectations, skipped, page)) {
            report.problem = where + "the pixel data ends early";
            break;
        }
        check_share(expectations, page);
        report.pages.push_back(std::move(page));
    }
    // A file that opens but holds no page still gets a problem.
    if (report.pages.empty() && report.problem.empty()) report.problem = "holds no PWG Raster page";
    return report;
}

}  // namespace bench
