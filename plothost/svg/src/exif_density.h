// The resolution an EXIF block declares (a JPEG's APP1 marker): the
// XResolution, YResolution and ResolutionUnit tags of its first image file
// directory, as cameras and photo editors write them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "image_rows.h"

namespace svg::detail {

// `marker` is the APP1 marker's data, from "Exif\0\0" on. nullopt when it is
// not EXIF, declares no resolution or a unit other than inch or centimetre,
// or is cut short or points outside itself.
std::optional<PixelDensity> exif_density(std::span<const std::uint8_t> marker);

}  // namespace svg::detail
