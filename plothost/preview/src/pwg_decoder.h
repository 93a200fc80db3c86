// Reads the pages of one PWG Raster stream with libcups's reader.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "pwg/raster_reader.h"

namespace plothost::preview {

class PwgDecoder {
public:
    // `stream` holds exactly one stream, synchronisation word first.
    explicit PwgDecoder(std::span<const uint8_t> stream);
    // Reads the next page header; false after the last page.
    bool next_page(cups_page_header2_t& header);
    // Reads the next row of the current page; `where` names it in the error.
    void read_row(std::span<uint8_t> row, const std::string& where);

private:
    pwg::Raster_Reader m_reader;
};

}  // namespace plothost::preview
