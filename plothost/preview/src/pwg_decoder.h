// Reads the pages of one PWG Raster stream with libcups's reader.
#pragma once

#include <cups/raster.h>

#include <cstdint>
#include <span>
#include <string>

namespace plothost::preview {

class PwgDecoder {
public:
    // `stream` holds exactly one stream, synchronisation word first.
    explicit PwgDecoder(std::span<const uint8_t> stream);
    ~PwgDecoder();
    PwgDecoder(const PwgDecoder&) = delete;
    PwgDecoder& operator=(const PwgDecoder&) = delete;

    // Reads the next page header; false after the last page.
    bool next_page(cups_page_header2_t& header);
    // Reads the next row of the current page; `where` names it in the error.
    void read_row(std::span<uint8_t> row, const std::string& where);

private:
    static ssize_t read_block(void* context, unsigned char* buffer, size_t bytes);

    std::span<const uint8_t> stream_;
    size_t position_ = 0;
    cups_raster_t* raster_;
};

}  // namespace plothost::preview
