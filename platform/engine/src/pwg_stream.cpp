/*
 * Writes a job's printer data as one PWG Raster stream: libcups formats it and hands each block to
 * write_block, which passes it on to the output callback. write_header parks the page's
 * PrintQuality so that write_block can patch it into the header block on its way out. Once the
 * callback refuses a block, m_refused stays set and every later call throws.
 */
#include "pwg_stream.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine_error.h"
#include "pwg/header_fields.h"
#include "pwg_fields.h"

namespace qx {

PwgStream::PwgStream(EngineOutputCallback output) : m_output(output) {
    m_raster = cupsRasterOpenIO(write_block, this, CUPS_RASTER_WRITE_PWG);
    // Opening in write mode already sends the synchronisation word through write_block, so a
    // refusal there makes fail report a spooler error rather than a libcups failure.
    if (m_raster == nullptr) fail("the synchronisation word");
}

PwgStream::~PwgStream() {
    if (m_raster != nullptr) cupsRasterClose(m_raster);
}

ssize_t PwgStream::write_block(void* context, unsigned char* bytes, size_t count) {
    auto* stream = static_cast<PwgStream*>(context);
    // Only a block of exactly the header's size, while a quality is pending, is taken as the page
    // header; the pending value is used once.
    if (stream->m_print_quality && count == pwg::header_size) {
        std::array<unsigned char, pwg::header_size> header;
        std::memcpy(header.data(), bytes, count);
        pwg::set_header_field(header,
                              offsetof(cups_page_header2_t, cupsInteger) + kPwgPrintQuality * sizeof(unsigned),
                              *stream->m_print_quality);
        stream->m_print_quality.reset();
        return stream->deliver(header.data(), count) ? static_cast<ssize_t>(count) : -1;
    }
    return stream->deliver(bytes, count) ? static_cast<ssize_t>(count) : -1;
}

bool PwgStream::deliver(const uint8_t* bytes, size_t count) {
    for (size_t done = 0; done < count;) {
        // The callback takes an int32_t count, so larger blocks go in pieces: 3000000000 bytes go
        // as 2147483647 and then 852516353.
        const auto block = static_cast<int32_t>(std::min<size_t>(count - done, INT32_MAX));
        // A zero answer is a refusal; write_block then answers -1, which makes the libcups call
        // fail.
        if (m_output(0, bytes + done, block) == 0) {
            m_refused = true;
            return false;
        }
        done += static_cast<size_t>(block);
    }
    return true;
}

void PwgStream::fail(const char* what) const {
    if (m_refused)
        throw EngineError(ENGINE_SPOOLER_ERROR, std::string("the output callback refused ") + what);
    throw EngineError(ENGINE_FAILURE, std::string("libcups could not write ") + what);
}

void PwgStream::check_usable() const {
    if (m_refused)
        throw EngineError(ENGINE_SPOOLER_ERROR,
                          "the output callback refused data before; the job takes no more");
}

void PwgStream::write_header(cups_page_header2_t& header) {
    check_usable();
    m_print_quality = header.cupsInteger[kPwgPrintQuality];
    const bool written = cupsRasterWriteHeader2(m_raster, &header) != 0;
    // write_block empties m_print_quality when it patches, so a value still set means the header
    // did not pass as one block of header_size bytes.
    const bool patched = !m_print_quality;
    m_print_quality.reset();
    if (!written) fail("the page header");
    if (!patched)
        throw EngineError(ENGINE_FAILURE, "libcups did not write the page header as one block");
}

void PwgStream::write_row(uint8_t* row, size_t bytes) {
    check_usable();
    if (cupsRasterWritePixels(m_raster, row, static_cast<unsigned>(bytes)) != bytes)
        fail("a row of pixels");
}

}  // namespace qx
