/*
 * Opens image files and turns a declared resolution into dots per inch. ImageRows picks the
 * decoder for an ImageData's format and hands out its rows one at a time as RGBA bytes, four per
 * pixel, in a buffer reused for each row. Rows must be read in order, and at most height of them.
 */
#include "image_rows.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include "row_decoder.h"

namespace svg {

namespace detail {

OpenFile open_image_file(const std::filesystem::path& file) {
    std::error_code error;
    // A FIFO or a device would block or never end: only regular files.
    if (!std::filesystem::is_regular_file(file, error))
        throw ImageError(std::filesystem::exists(file, error) ? "not a regular file" : "no such file");
    OpenFile opened(std::fopen(file.c_str(), "rb"));
    if (!opened)
        throw ImageError(std::strerror(errno));
    return opened;
}

// `unit_mm` is the length of the unit in which x and y are counted. For 118 dots per centimetre
// (unit 10 mm), this gives 118 * 25.4 / 10 = 299.72 dpi. Zero, negative or non-finite results on
// either axis give nullopt.
std::optional<PixelDensity> density_per(double x, double y, double unit_mm) {
    constexpr double millimetres_per_inch = 25.4;
    const PixelDensity density{x * millimetres_per_inch / unit_mm, y * millimetres_per_inch / unit_mm};
    const auto usable = [](double dpi) { return std::isfinite(dpi) && dpi > 0; };
    if (!usable(density.x_dpi) || !usable(density.y_dpi))
        return std::nullopt;
    return density;
}

namespace {

std::unique_ptr<ImageRows::Decoder> decoder_for(const ImageData& data) {
    switch (data.format) {
    case ImageData::Format::png:
        return png_decoder(data);
    case ImageData::Format::jpeg:
        return jpeg_decoder(data);
    case ImageData::Format::tiff:
        return tiff_decoder(data);
    }
    // Reached only if data.format holds a value outside the three listed cases.
    throw ImageError("unknown image format");
}

}  // namespace

}  // namespace detail

ImageRows::ImageRows(const ImageData& data) : m_decoder(detail::decoder_for(data)) {
    // One row holds width pixels of 4 bytes each (RGBA), sized once here and reused by every
    // next_row call.
    m_row.resize(std::size_t{4} * m_decoder->width);
}

ImageRows::~ImageRows() = default;

std::uint32_t ImageRows::width() const { return m_decoder->width; }
std::uint32_t ImageRows::height() const { return m_decoder->height; }
ImageData::Pixels ImageRows::pixels() const { return m_decoder->pixels; }
std::optional<PixelDensity> ImageRows::density() const { return m_decoder->density; }
std::uint32_t ImageRows::next_index() const { return m_next; }

// The returned span views m_row, so the next call overwrites it. Once all height rows are read,
// further calls throw.
std::span<const std::uint8_t> ImageRows::next_row() {
    if (m_next >= m_decoder->height)
        throw std::out_of_range("ImageRows::next_row: every row has been read");
    m_decoder->read_row(m_row);
    ++m_next;
    return m_row;
}

}  // namespace svg
