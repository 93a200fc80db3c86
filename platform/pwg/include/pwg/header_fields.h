// The fixed parts of PWG Raster printer data: the synchronisation word that
// opens a stream and the page header's size and fields. The header's layout
// on the wire is libcups's page header structure, every number a 32-bit
// big-endian value at the offset of its member.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pwg {

inline constexpr std::array<unsigned char, 4> sync_word = {'R', 'a', 'S', '2'};
inline constexpr std::size_t sync_word_size = sync_word.size();
inline constexpr std::size_t header_size = 1796;

// The 32-bit big-endian number at `offset` of a page header.
std::uint32_t header_field(std::span<const unsigned char, header_size> header, std::size_t offset);
// Writes `value` as the 32-bit big-endian number at `offset` of a page header.
void set_header_field(std::span<unsigned char, header_size> header, std::size_t offset, std::uint32_t value);

}  // namespace pwg
