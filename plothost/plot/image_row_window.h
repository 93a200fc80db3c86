// The rows of a drawing's image as the renderer asks for them while it
// plots: decoded on demand, 0xAARRGGBB, with a bounded window of the rows
// decoded last (at most window_bytes, at least two rows). Rows come from
// the decoder in order from the top; a request for a row above the window
// starts the decoding again from the top of the image. A placement whose
// device rows run down the image (no rotation, any scale) reads the image
// once; a turned or mirrored placement may read it again per strip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image_rows.h"

class ImageRowWindow {
public:
    static constexpr std::size_t window_bytes = std::size_t{1} << 20;

    explicit ImageRowWindow(const svg::ImageData& data);

    // Fills `count` rows from `first_row` (0 = the top) into `pixels`, row
    // after row. False when the rows are outside the image or cannot be
    // decoded; error() then says why, and every later call answers false.
    bool fill(int32_t first_row, int32_t count, uint32_t* pixels);

    const std::string& error() const { return m_error; }
    // How often decoding started from the top (1 after the first row).
    int decodings() const { return m_decodings; }

private:
    const uint32_t* row(uint32_t index);

    svg::ImageData m_data;
    std::unique_ptr<svg::ImageRows> m_rows;
    std::size_t m_capacity;  // rows in the window
    std::vector<uint32_t> m_window;  // row i in slot i % m_capacity
    uint32_t m_next = 0;  // the next row the decoder gives
    std::string m_error;
    int m_decodings = 0;
};
