// Pages and rows of PWG Raster printer data, read and decoded by libcups
// from a file or from bytes in memory.
#pragma once

#include <cups/raster.h>

#include <cstddef>
#include <filesystem>
#include <span>

namespace pwg {

class Raster_Reader {
public:
    // Reads the file; opened() tells whether it could be opened.
    explicit Raster_Reader(const std::filesystem::path& file);
    // Reads the bytes, which must outlive the reader.
    explicit Raster_Reader(std::span<const unsigned char> bytes);
    ~Raster_Reader();
    Raster_Reader(const Raster_Reader&) = delete;
    Raster_Reader& operator=(const Raster_Reader&) = delete;

    // False when the file could not be opened.
    bool opened() const { return m_opened; }
    // False when libcups did not take the data's start as a raster stream.
    bool is_raster() const { return m_raster != nullptr; }
    // Reads the next page's header; false at the end of the data or when
    // the header is not readable.
    bool next_page(cups_page_header2_t& header);
    // Reads the page's next row into `row` (its bytes per line); false
    // when the data ends before the row is whole.
    bool read_row(std::span<unsigned char> row);

private:
    static ssize_t read_memory(void* context, unsigned char* bytes, std::size_t count);

    int m_fd = -1;
    bool m_opened = true;
    std::span<const unsigned char> m_bytes;
    cups_raster_t* m_raster = nullptr;
};

}  // namespace pwg
