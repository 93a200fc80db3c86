// PDF documents through the PDF reader: what plothost does with what MuPDF
// hands over (MuPDF's own parser is Debian's build and not the target):
// paths and their flattening, dashes, clips intersected with Clipper,
// glyph outlines, images kept as JPEG or PNG, shadings rendered into
// images, transparency groups and masks, the limits and the errors. The
// images a page keeps are decoded again, every row, as plotting does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

#include "image_rows.h"
#include "pdf_drawing.h"
#include "scratch_folder.h"

namespace {

// The first pages of a document are enough to reach every part of the reader.
constexpr int kMostPages = 4;
// Images are decoded again only up to this many pixels, within the second.
constexpr std::uint64_t kMostDecodedPixels = std::uint64_t{4} << 20;

void decode_rows(const svg::ImageData& data) {
    if (std::uint64_t{data.width} * data.height > kMostDecodedPixels) return;
    try {
        svg::ImageRows rows(data);
        for (std::uint32_t row = 0; row < rows.height(); ++row) rows.next_row();
    } catch (const svg::ImageError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::write_scratch_file("drawing.pdf", data, size);
    try {
        std::vector<int> pages(static_cast<std::size_t>(std::min(pdf::page_count(file), kMostPages)));
        std::iota(pages.begin(), pages.end(), 0);
        for (const svg::Drawing& drawing : pdf::read_pdf_pages(file, pages, 0.05))
            for (const svg::Image& image : drawing.images) decode_rows(image.data);
    } catch (const svg::ReadError&) {
    }
    return 0;
}
