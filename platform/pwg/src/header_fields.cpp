/*
 * Reads and writes single 32-bit big-endian fields of a PWG Raster page header held in a fixed
 * 1796-byte buffer.
 */
#include "pwg/header_fields.h"

#include <cups/raster.h>

namespace pwg {

// Callers take field offsets from offsetof on the libcups struct, so those offsets fit the wire
// header only while the two sizes match.
static_assert(sizeof(cups_page_header2_t) == header_size, "PWG Raster page headers are 1796 bytes");

std::uint32_t header_field(std::span<const unsigned char, header_size> header, std::size_t offset) {
    const unsigned char* p = header.data() + offset;
    // Example: bytes 00 00 01 2C at the offset give 300.
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void set_header_field(std::span<unsigned char, header_size> header, std::size_t offset, std::uint32_t value) {
    unsigned char* p = header.data() + offset;
    p[0] = static_cast<unsigned char>(value >> 24);
    p[1] = static_cast<unsigned char>(value >> 16);
    p[2] = static_cast<unsigned char>(value >> 8);
    p[3] = static_cast<unsigned char>(value);
}

}  // namespace pwg
