#include "exif_density.h"

#include <algorithm>
#include <array>

#include "row_decoder.h"

namespace svg::detail {

namespace {

constexpr std::array<std::uint8_t, 6> kExifHeader{'E', 'x', 'i', 'f', 0, 0};
constexpr std::uint16_t kXResolution = 0x011A, kYResolution = 0x011B, kResolutionUnit = 0x0128;
constexpr std::uint16_t kShort = 3, kRational = 5;
constexpr std::uint16_t kInch = 2, kCentimetre = 3;
constexpr std::size_t kEntryBytes = 12;

// The TIFF structure inside the block: numbers in its byte order, offsets
// from its start; every read is checked against its end.
struct TiffData {
    std::span<const std::uint8_t> bytes;
    bool little_endian = false;

    // The unsigned number of `size` bytes at `offset`.
    std::optional<std::uint32_t> number(std::size_t offset, std::size_t size) const {
        if (offset > bytes.size() || size > bytes.size() - offset)
            return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value = value << 8 | bytes[little_endian ? offset + size - 1 - i : offset + i];
        return value;
    }
};

// The value of a RATIONAL tag: numerator over denominator at the offset its
// entry holds; nullopt when the denominator is 0 or the data is short.
std::optional<double> rational(const TiffData& tiff, std::size_t entry) {
    const auto at = tiff.number(entry + 8, 4);
    const auto numerator = at ? tiff.number(*at, 4) : std::nullopt;
    const auto denominator = at ? tiff.number(std::size_t{*at} + 4, 4) : std::nullopt;
    if (!numerator || !denominator || *denominator == 0)
        return std::nullopt;
    return static_cast<double>(*numerator) / *denominator;
}

}  // namespace

std::optional<PixelDensity> exif_density(std::span<const std::uint8_t> marker) {
    if (marker.size() < kExifHeader.size() || !std::equal(kExifHeader.begin(), kExifHeader.end(), marker.begin()))
        return std::nullopt;
    TiffData tiff{marker.subspan(kExifHeader.size())};
    const auto order = tiff.number(0, 2);
    if (order == 0x4949)  // "II": Intel, little-endian; "MM": Motorola, big-endian
        tiff.little_endian = true;
    else if (order != 0x4D4D)
        return std::nullopt;
    if (tiff.number(2, 2) != 42)
        return std::nullopt;
    const auto directory = tiff.number(4, 4);
    const auto entries = directory ? tiff.number(*directory, 2) : std::nullopt;
    if (!entries)
        return std::nullopt;
    std::optional<double> x, y;
    std::uint32_t unit = kInch;  // EXIF's default
    for (std::uint32_t i = 0; i < *entries; ++i) {
        const std::size_t entry = std::size_t{*directory} + 2 + i * kEntryBytes;
        const auto tag = tiff.number(entry, 2), type = tiff.number(entry + 2, 2);
        if (!tag || !type)
            return std::nullopt;
        if (*tag == kXResolution && *type == kRational)
            x = rational(tiff, entry);
        else if (*tag == kYResolution && *type == kRational)
            y = rational(tiff, entry);
        else if (*tag == kResolutionUnit && *type == kShort)
            unit = tiff.number(entry + 8, 2).value_or(0);
    }
    if (!x || !y || (unit != kInch && unit != kCentimetre))
        return std::nullopt;
    return density_per(*x, *y, unit == kInch ? 25.4 : 10);
}

}  // namespace svg::detail
