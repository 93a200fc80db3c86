/*
 * Wraps libcups's raster reader for one stream, turning a refused stream or an unreadable row into
 * PreviewError; next_page's false is left to the caller.
 */
#include "pwg_decoder.h"

#include "preview_error.h"

namespace plothost::preview {

PwgDecoder::PwgDecoder(std::span<const uint8_t> stream) : m_reader(stream) {
    if (!m_reader.is_raster()) throw PreviewError("libcups does not read the stream");
}

bool PwgDecoder::next_page(cups_page_header2_t& header) {
    return m_reader.next_page(header);
}

void PwgDecoder::read_row(std::span<uint8_t> row, const std::string& where) {
    if (!m_reader.read_row(row))
        throw PreviewError(where + ": libcups could not read the row");
}

}  // namespace plothost::preview
