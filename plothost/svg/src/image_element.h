// The image element: where its pixels come from (a base64 data URI or a
// file path relative to the drawing's folder, href or xlink:href), their
// format and size from the image's header, and where the image lands (x, y,
// width, height, preserveAspectRatio).
#pragma once

#include <filesystem>
#include <optional>

#include <pugixml.hpp>

#include "svg_drawing.h"
#include "transform.h"
#include "viewport.h"

namespace svg::detail {

// The image's pixels; nullopt when they are in a format other than PNG or
// JPEG (the image is not drawn). Throws BadValue when the reference is
// missing or bad, the file cannot be read or the header is damaged.
std::optional<ImageData> image_data(const pugi::xml_node& image, const std::filesystem::path& drawing_folder);

struct ImagePlacement {
    Matrix pixels_to_user;  // the pixel grid into the element's user units
    // The viewport the image is cut to when preserveAspectRatio slices it.
    std::optional<Box> clip;
};

// Where the image of `width` x `height` pixels lands; nullopt when its
// width or height is 0. A missing width or height is the image's own size
// in px (the other one kept in proportion). Throws BadValue.
std::optional<ImagePlacement> image_placement(const pugi::xml_node& image, std::uint32_t width,
                                              std::uint32_t height);

}  // namespace svg::detail
