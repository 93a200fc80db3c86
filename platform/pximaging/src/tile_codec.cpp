#include "tile_codec.h"

#include <lz4.h>

#include <cstring>
#include <new>
#include <stdexcept>

#include "pixel_packing.h"

namespace Pixmo::detail {

namespace {

constexpr std::size_t kLengthBytes = sizeof(uint32_t);
// LZ4 skips ahead faster through bytes it finds no match in: a tile of a
// page is mostly long runs, which it still finds, while a photograph's tiles
// cost less time for a little more room.
constexpr int kAcceleration = 8;

// Tiles hold at most 2^10 rows of 2^13 bytes, far below LZ4's limit.
int asInt(std::size_t count) { return static_cast<int>(count); }

}  // namespace

std::optional<uint32_t> uniformValue(const uint8_t* bytes, std::size_t count, int bits) {
    const std::size_t unit = bits == 32 ? 4 : 1;
    if (count < unit || (bits == 1 && bytes[0] != 0 && bytes[0] != 0xFF)) {
        return std::nullopt;
    }
    // Each step compares a prefix with the same number of bytes after it,
    // so the prefix that matches doubles every time.
    std::size_t same = unit;
    while (same < count) {
        const std::size_t step = std::min(same, count - same);
        if (std::memcmp(bytes, bytes + same, step) != 0) {
            return std::nullopt;
        }
        same += step;
    }
    return bits == 1 ? (bytes[0] != 0 ? 1u : 0u) : loadPixel(bytes, 0, bits);
}

std::unique_ptr<uint8_t[]> packTile(const uint8_t* bytes, std::size_t count, std::vector<char>& block) {
    try {
        block.resize(static_cast<std::size_t>(LZ4_compressBound(asInt(count))));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    const int size = LZ4_compress_fast(reinterpret_cast<const char*>(bytes), block.data(), asInt(count),
                                       static_cast<int>(block.size()), kAcceleration);
    if (size <= 0) {
        return nullptr;
    }
    std::unique_ptr<uint8_t[]> packed(new (std::nothrow) uint8_t[kLengthBytes + static_cast<std::size_t>(size)]);
    if (packed) {
        const auto length = static_cast<uint32_t>(size);
        std::memcpy(packed.get(), &length, kLengthBytes);
        std::memcpy(packed.get() + kLengthBytes, block.data(), static_cast<std::size_t>(size));
    }
    return packed;
}

void unpackTile(const uint8_t* packed, uint8_t* bytes, std::size_t count) {
    uint32_t length = 0;
    std::memcpy(&length, packed, kLengthBytes);
    const int restored = LZ4_decompress_safe(reinterpret_cast<const char*>(packed + kLengthBytes),
                                             reinterpret_cast<char*>(bytes), static_cast<int>(length), asInt(count));
    if (restored != asInt(count)) {
        // Only a fault of this library could get here: the block was made by
        // packTile from a tile of this size.
        throw std::logic_error("imaging library: a compressed tile does not restore");
    }
}

}  // namespace Pixmo::detail
