#include "image_rows.h"

#include <cerrno>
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

}  // namespace detail

ImageRows::ImageRows(const ImageData& data)
    : m_decoder(data.format == ImageData::Format::png ? detail::png_decoder(data) : detail::jpeg_decoder(data)) {
    m_row.resize(std::size_t{4} * m_decoder->width);
}

ImageRows::~ImageRows() = default;

std::uint32_t ImageRows::width() const { return m_decoder->width; }
std::uint32_t ImageRows::height() const { return m_decoder->height; }
ImageData::Pixels ImageRows::pixels() const { return m_decoder->pixels; }
std::uint32_t ImageRows::next_index() const { return m_next; }

std::span<const std::uint8_t> ImageRows::next_row() {
    if (m_next >= m_decoder->height)
        throw std::out_of_range("ImageRows::next_row: every row has been read");
    m_decoder->read_row(m_row);
    ++m_next;
    return m_row;
}

}  // namespace svg
