// Ink codes and bit tables handed to or used with the print engine.
#include "description/tables.h"

namespace {

constexpr std::array<std::uint32_t, 32> mask_bits() {
    std::array<std::uint32_t, 32> masks{};
    for (std::size_t i = 0; i < masks.size(); ++i) {
        masks[i] = 0x80000000u >> i;
    }
    return masks;
}

// Byte i / 8 of a little-endian word holds bits 8 x (i / 8) .. 8 x (i / 8) + 7,
// which are mask positions 24 - 8 x (i / 8) .. 31 - 8 x (i / 8).
constexpr std::array<std::int32_t, 32> bit_indices() {
    std::array<std::int32_t, 32> indices{};
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<std::int32_t>(24 - 8 * (i / 8) + i % 8);
    }
    return indices;
}

}  // namespace

constexpr std::array<std::uint16_t, 3> BlackInkCode = {1, 11, 11};

constexpr std::array<std::uint32_t, 32> MaskBitTable = mask_bits();
constexpr std::array<std::int32_t, 32> BitIndexTable = bit_indices();
