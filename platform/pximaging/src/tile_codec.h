// Packing of tiles that are no longer being written: a tile whose bytes all
// repeat one pixel value shrinks to that value, any other is compressed with
// LZ4.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Pixmo::detail {

// Whether every pixel of the `bytes` bytes equals the first one; answers that
// value. 1-bit tiles count as uniform only when all bits are 0 or all are 1.
std::optional<uint32_t> uniformValue(const uint8_t* bytes, std::size_t count, int bits);

// The compressed form of `count` bytes: a 4-byte length and the LZ4 block,
// made in `scratch` first. Null when out of memory.
std::unique_ptr<uint8_t[]> packTile(const uint8_t* bytes, std::size_t count, std::vector<char>& scratch);
// Restores `count` bytes from packTile's result into `bytes`.
void unpackTile(const uint8_t* packed, uint8_t* bytes, std::size_t count);

}  // namespace Pixmo::detail
