#include "pwg_decoder.h"

#include <algorithm>
#include <cstring>

#include "preview_error.h"

namespace plothost::preview {

PwgDecoder::PwgDecoder(std::span<const uint8_t> stream)
    : stream_(stream), raster_(cupsRasterOpenIO(read_block, this, CUPS_RASTER_READ)) {
    if (raster_ == nullptr) throw PreviewError("libcups does not read the stream");
}

PwgDecoder::~PwgDecoder() { cupsRasterClose(raster_); }

ssize_t PwgDecoder::read_block(void* context, unsigned char* buffer, size_t bytes) {
    auto* decoder = static_cast<PwgDecoder*>(context);
    const size_t count = std::min(bytes, decoder->stream_.size() - decoder->position_);
    std::memcpy(buffer, decoder->stream_.data() + decoder->position_, count);
    decoder->position_ += count;
    return static_cast<ssize_t>(count);
}

bool PwgDecoder::next_page(cups_page_header2_t& header) {
    return cupsRasterReadHeader2(raster_, &header) != 0;
}

void PwgDecoder::read_row(std::span<uint8_t> row, const std::string& where) {
    if (cupsRasterReadPixels(raster_, row.data(), static_cast<unsigned>(row.size())) != row.size())
        throw PreviewError(where + ": libcups could not read the row");
}

}  // namespace plothost::preview
