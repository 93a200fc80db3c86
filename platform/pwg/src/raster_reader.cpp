/*
 * Wraps libcups raster reading over a file descriptor or over a memory span fed through a read
 * callback. Call next_page, then read_row per row.
 */
#include "pwg/raster_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace pwg {

// m_raster stays null when the open fails, so later reads answer false.
Raster_Reader::Raster_Reader(const std::filesystem::path& file) : m_fd(::open(file.c_str(), O_RDONLY)) {
    m_opened = m_fd >= 0;
    if (m_opened) m_raster = cupsRasterOpen(m_fd, CUPS_RASTER_READ);
}

// m_bytes is declared before m_raster and so is set before cupsRasterOpenIO can call read_memory.
Raster_Reader::Raster_Reader(std::span<const unsigned char> bytes)
    : m_bytes(bytes), m_raster(cupsRasterOpenIO(read_memory, this, CUPS_RASTER_READ)) {}

// Closes the raster before its descriptor.
Raster_Reader::~Raster_Reader() {
    if (m_raster != nullptr) cupsRasterClose(m_raster);
    if (m_fd >= 0) ::close(m_fd);
}

// Hands out up to count bytes and advances the span; 0 means end of data.
ssize_t Raster_Reader::read_memory(void* context, unsigned char* bytes, std::size_t count) {
    auto* reader = static_cast<Raster_Reader*>(context);
    const std::size_t taken = std::min(count, reader->m_bytes.size());
    std::memcpy(bytes, reader->m_bytes.data(), taken);
    reader->m_bytes = reader->m_bytes.subspan(taken);
    return static_cast<ssize_t>(taken);
}

bool Raster_Reader::next_page(cups_page_header2_t& header) {
    return m_raster != nullptr && cupsRasterReadHeader2(m_raster, &header) != 0;
}

// A short count means the data ended inside the row.
bool Raster_Reader::read_row(std::span<unsigned char> row) {
    return m_raster != nullptr &&
           cupsRasterReadPixels(m_raster, row.data(), static_cast<unsigned>(row.size())) == row.size();
}

}  // namespace pwg
