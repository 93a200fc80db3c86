/*
 * Serves an image's rows by decoding forward into a ring of m_capacity rows, and restarts the
 * decoder from the top when an asked row has already left the ring. fill() is the only public way
 * in, and its first failure is sticky.
 */
#include "image_row_window.h"

#include <algorithm>
#include <cstring>

ImageRowWindow::ImageRowWindow(const svg::ImageData& data)
    : m_data(data),
      m_capacity(std::max<std::size_t>(2, window_bytes / (std::size_t{4} * std::max<uint32_t>(1, data.width)))) {}

bool ImageRowWindow::fill(int32_t first_row, int32_t count, uint32_t* pixels) {
    if (!m_error.empty())
        return false;
    // The sum is taken in 64 bits so that first_row + count cannot overflow.
    if (first_row < 0 || count < 0 || static_cast<int64_t>(first_row) + count > m_data.height) {
        m_error = "rows " + std::to_string(first_row) + " to " + std::to_string(int64_t{first_row} + count - 1) +
                  " asked of an image of " + std::to_string(m_data.height) + " rows";
        return false;
    }
    try {
        for (int32_t i = 0; i < count; ++i)
            std::memcpy(pixels + std::size_t{m_data.width} * i, row(static_cast<uint32_t>(first_row + i)),
                        std::size_t{4} * m_data.width);
        return true;
    } catch (const svg::ImageError& error) {
        m_error = error.what();
    } catch (const std::bad_alloc&) {
        m_error = "out of memory";
    }
    m_rows.reset();
    return false;
}

const uint32_t* ImageRowWindow::row(uint32_t index) {
    const std::size_t width = m_data.width;
    // The ring holds rows m_next - m_capacity to m_next - 1; a lower row forces a fresh decoder.
    if (!m_rows || index + m_capacity < m_next) {
        m_rows = std::make_unique<svg::ImageRows>(m_data);
        if (m_rows->width() != m_data.width || m_rows->height() != m_data.height)
            throw svg::ImageError("the image changed since the drawing was read");
        m_window.resize(width * m_capacity);
        m_next = 0;
        ++m_decodings;
    }
    while (m_next <= index) {
        const std::span<const std::uint8_t> rgba = m_rows->next_row();
        uint32_t* slot = m_window.data() + (m_next % m_capacity) * width;
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgba[4 * x];
            // The RGBA bytes are packed as 0xAARRGGBB.
            slot[x] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        }
        ++m_next;
    }
    return m_window.data() + (index % m_capacity) * width;
}
