// The pixels of a drawing's image (svg_drawing.h), decoded row by row from
// the top with libpng, libjpeg or libtiff: a row is decoded when it is asked
// for and only the current row is held, so a large scan never sits whole in
// memory. The exceptions: an interlaced PNG, whose rows are only complete
// after the last pass, is decoded whole, and refused when its pixels would
// take more than max_interlaced_bytes; progressive JPEGs are buffered by
// libjpeg within the same bound; a TIFF is decoded a strip (or a row of
// tiles) at a time, refused when one would take more than that bound.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "svg_drawing.h"

namespace svg {

// The image cannot be decoded: what() says why ("the PNG data ends early").
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t max_interlaced_bytes = std::size_t{256} << 20;

// How finely an image's pixels are laid out, as its metadata declares it.
struct PixelDensity {
    double x_dpi, y_dpi;  // pixels per inch across and down, both > 0
};

class ImageRows {
public:
    // Opens the image (only data.format, data.file and data.bytes are used;
    // a TIFF is read from a file only) and reads its header. Throws
    // ImageError when the data is not an image of that format, is damaged,
    // or is larger than max_image_side.
    explicit ImageRows(const ImageData& data);
    ~ImageRows();
    ImageRows(const ImageRows&) = delete;
    ImageRows& operator=(const ImageRows&) = delete;

    std::uint32_t width() const;
    std::uint32_t height() const;
    ImageData::Pixels pixels() const;
    // The resolution the image declares: a PNG's pHYs chunk, a JPEG's JFIF
    // density or else its EXIF resolution, a TIFF's resolution tags; nullopt
    // when it declares none, or only the pixels' aspect ratio.
    std::optional<PixelDensity> density() const;

    // The index of the row next_row() answers, from 0 (the top).
    std::uint32_t next_index() const;
    // The next row as red, green, blue, alpha bytes, 4 x width of them, valid
    // until the next call. Throws ImageError when the data is damaged or
    // ends early, and std::out_of_range after the last row.
    std::span<const std::uint8_t> next_row();

    class Decoder;

private:
    std::unique_ptr<Decoder> m_decoder;
    std::vector<std::uint8_t> m_row;
    std::uint32_t m_next = 0;
};

}  // namespace svg
