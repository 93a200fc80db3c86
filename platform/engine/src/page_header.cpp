/*
 * Builds, from the job and page records, the CUPS page header that starts each PWG Raster page:
 * resolution, paper size in points, raster size, colour space, and the media, quality and intent
 * keywords. Its bytes per line match the row buffer that Job sizes with page_channels.
 */
#include "page_header.h"

#include <cstring>

#include "pwg_fields.h"

namespace qx {

namespace {

struct MediaType {
    int32_t code;
    const char* keyword;
};

// Engine media codes of the paper types and their PWG media-type keywords.
constexpr MediaType kMediaTypes[] = {
    {1, "stationery"},                       // uncoated paper
    {332, "stationery-fine"},                // uncoated paper for line drawings
    {305, "transparency"},                   // translucent paper
    {318, "stationery-inkjet"},              // coated inkjet paper
    {306, "stationery-heavyweight-coated"},  // matte paper, heavy
    {274, "photographic-archival"},          // matte paper, archive
    {330, "photographic-matte"},             // matte paper, light
    {281, "photographic-glossy"},            // photo paper, gloss
    {275, "photographic-satin"},             // photo paper, satin
};

// PWG print-quality values; page quality 3 maps to draft and any other quality to normal.
constexpr unsigned kPrintQualityDraft = 3;
constexpr unsigned kPrintQualityNormal = 4;
constexpr int32_t kPageQualityDraft = 3;

const char* rendering_intent(int32_t colour_mode) {
    switch (colour_mode) {
        case 0: return "Perceptual";
        case 2: return "Saturation";
        // Other colour modes leave the field empty.
        default: return "";
    }
}

// A length in dots as points (1/72 inch), rounded.
unsigned points(int32_t dots, int32_t resolution) {
    // Adding half the resolution rounds to the nearest point: 4960 dots at 600 dpi gives (357120 +
    // 300) / 600, which is 595 points.
    return static_cast<unsigned>((int64_t{dots} * 72 + resolution / 2) / resolution);
}

template <size_t N>
void copy_text(char (&field)[N], const char* text) {
    // Copies at most N-1 bytes. The last byte stays zero from the header's zeroing, so a long text
    // is cut short and still terminated.
    std::strncpy(field, text, N - 1);
}

}  // namespace

const char* media_type_keyword(int32_t media_code) {
    for (const MediaType& type : kMediaTypes)
        if (type.code == media_code) return type.keyword;
    return "other";
}

int page_channels(const JobSettings& job) { return job.colour ? 3 : 1; }

cups_page_header2_t make_page_header(const JobSettings& job, const PageSettings& page,
                                     int32_t width) {
    cups_page_header2_t header{};
    const unsigned channels = static_cast<unsigned>(page_channels(job));
    header.HWResolution[0] = static_cast<unsigned>(job.resolution_x);
    header.HWResolution[1] = static_cast<unsigned>(job.resolution_y);
    header.PageSize[0] = points(job.paper_width, job.resolution_x);
    header.PageSize[1] = points(job.paper_height, job.resolution_y);
    header.cupsWidth = static_cast<unsigned>(width);
    // Every page has the printable height; Job pads shorter pages with white rows.
    header.cupsHeight = static_cast<unsigned>(job.printable_height);
    header.cupsBitsPerColor = 8;
    header.cupsBitsPerPixel = 8 * channels;
    // Chunked order with 8 bits per colour, so a line takes 3 bytes per pixel for sRGB and 1 for
    // sGray.
    header.cupsBytesPerLine = header.cupsWidth * channels;
    header.cupsColorOrder = CUPS_ORDER_CHUNKED;
    header.cupsColorSpace = job.colour ? CUPS_CSPACE_SRGB : CUPS_CSPACE_SW;
    header.cupsNumColors = channels;
    header.cupsInteger[kPwgCrossFeedTransform] = 1;
    header.cupsInteger[kPwgFeedTransform] = 1;
    header.cupsInteger[kPwgPrintQuality] =
        page.quality == kPageQualityDraft ? kPrintQualityDraft : kPrintQualityNormal;
    copy_text(header.cupsRenderingIntent, rendering_intent(page.colour_mode));
    copy_text(header.MediaType, media_type_keyword(job.media_code));
    return header;
}

}  // namespace qx
