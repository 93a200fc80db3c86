/*
 * Turns a raster image file into a Drawing whose only content is that image, placed at the origin.
 * ImageRows decodes the pixels and any declared pixel density, and its ImageError becomes a
 * ReadError for the file. Each pixel measures 25.4 / dpi millimetres, using default_image_dpi when
 * the image declares no density; the drawing notes that substitution.
 */
#include "image_drawing.h"

#include <cstdio>
#include <optional>
#include <string>

#include "image_rows.h"

namespace svg {

namespace {

constexpr double kMillimetresPerInch = 25.4;

std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

Drawing read_image_drawing(const std::filesystem::path& file, ImageData::Format format) {
    ImageData data;
    data.format = format;
    data.file = file;
    std::optional<PixelDensity> density;
    try {
        const ImageRows rows(data);
        data.width = rows.width();
        data.height = rows.height();
        data.pixels = rows.pixels();
        density = rows.density();
    } catch (const ImageError& error) {
        throw ReadError(file, 0, error.what());
    }
    const PixelDensity dpi = density.value_or(PixelDensity{default_image_dpi, default_image_dpi});
    // At 300 pixels per inch a pixel is about 0.0847 mm, so an image 3000 pixels wide is 254 mm
    // wide.
    const double pixel_width = kMillimetresPerInch / dpi.x_dpi, pixel_height = kMillimetresPerInch / dpi.y_dpi;

    Drawing drawing{data.width * pixel_width, data.height * pixel_height, {}, {}, {}, {}, {}};
    // A tiny declared density would give a huge drawing. The limit is reported in kilometres:
    // max_coordinate_mm divided by 1e6.
    if (drawing.width_mm > max_coordinate_mm || drawing.height_mm > max_coordinate_mm)
        throw ReadError(file, 0, "at the resolution the image declares (" + number_text(dpi.x_dpi) + " x " +
                                     number_text(dpi.y_dpi) + " pixels per inch) it would be larger than " +
                                     number_text(max_coordinate_mm / 1e6) + " km");
    if (!density)
        drawing.substituted.push_back("the image declares no resolution; taken as " + number_text(default_image_dpi) +
                                      " pixels per inch");
    // The transform only scales pixel units to millimetres, with no offset, so the image's corner
    // sits at the drawing's origin.
    drawing.images.push_back(Image{std::move(data), Affine{pixel_width, 0, 0, pixel_height, 0, 0}, std::nullopt, 0, 0});
    return drawing;
}

}  // namespace svg
