#include "page_info.h"

#include <cstring>
#include <string>

namespace plothost::preview {

namespace {

// PWG Raster keeps PrintQuality in this integer field of the CUPS header.
constexpr int kPrintQualityField = 8;

std::string quality_name(unsigned quality) {
    switch (quality) {
        case 0: return "default";
        case 3: return "draft";
        case 4: return "normal";
        case 5: return "high";
        default: return "unknown (" + std::to_string(quality) + ")";
    }
}

// A text field of the header, which need not end in a NUL.
template <size_t N>
std::string text(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

}  // namespace

nlohmann::ordered_json page_info(const cups_page_header2_t& header, const PageFormat& format,
                                 size_t stream, size_t page, const std::filesystem::path& file) {
    return {
        {"stream", stream},
        {"page", page},
        {"file", file.string()},
        {"resolution", {header.HWResolution[0], header.HWResolution[1]}},
        {"size_points", {header.PageSize[0], header.PageSize[1]}},
        {"size_pixels", {format.width, format.height}},
        {"color_space", format.channels == 1 ? "sGray" : "sRGB"},
        {"quality", quality_name(header.cupsInteger[kPrintQualityField])},
        {"rendering_intent", text(header.cupsRenderingIntent)},
        {"media_type", text(header.MediaType)},
    };
}

}  // namespace plothost::preview
