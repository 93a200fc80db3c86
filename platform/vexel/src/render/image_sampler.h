// The pixels of a host image as the renderer and the standard routines read
// them, and the row source that serves a device's strip requests from them.
#pragma once

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "vexel/contour_set.h"
#include "vexel/shared_image.h"

// Rows of 0xAARRGGBB pixels, from a host program's callback or from memory.
class VT_Image_Sampler {
public:
    VT_Image_Sampler(int32_t width, int32_t height, VT_Image_Row_Filler fill, VT_Image_Rows kind);
    VT_Image_Sampler(int32_t width, int32_t height, std::vector<uint32_t> pixels, VT_Image_Rows kind);

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    VT_Image_Rows kind() const { return m_kind; }
    // Pixels held in memory, row after row from the top; null for rows that
    // come from a callback.
    const uint32_t* pixels() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    // Fills `count` rows from `first_row` (0 = top) into `out`; false when
    // the rows cannot be had.
    bool read_rows(int32_t first_row, int32_t count, uint32_t* out) const;

private:
    int32_t m_width;
    int32_t m_height;
    VT_Image_Row_Filler m_fill;
    std::vector<uint32_t> m_pixels;
    VT_Image_Rows m_kind;
};

namespace render {

// Rows of a sampler by number, read in blocks and kept while they fit a
// fixed budget (least recently used blocks go first), so an image placed
// upright is read once from the top down whatever its size.
class Row_Cache {
public:
    explicit Row_Cache(const VT_Image_Sampler& sampler);
    // Row `row` (0 = top, within the image); null when it cannot be had.
    const uint32_t* row(int32_t row);

private:
    static constexpr int32_t block_rows = 16;
    static constexpr std::size_t budget_bytes = std::size_t{8} << 20;

    const VT_Image_Sampler& m_sampler;
    std::size_t m_capacity;  // blocks kept
    std::list<int32_t> m_order;  // block numbers, most recently used first
    std::unordered_map<int32_t, std::pair<std::vector<uint32_t>, std::list<int32_t>::iterator>> m_blocks;
};

// What one device pixel of a placed image shows.
struct Sample {
    enum Kind : uint8_t { nothing, ink, color } kind = nothing;
    uint32_t rgb = 0;  // 0xRRGGBB of a colour
};

// Classifies pixels: outside the image, transparent and (for bitonal data)
// light pixels show nothing, dark pixels of bitonal data are ink.
Sample classify(VT_Image_Rows kind, uint32_t argb);

// Whether a colour counts as dark: its gray (30 red + 59 green + 11 blue)
// / 100 below the middle.
bool is_dark(uint32_t rgb);

// Maps device pixel centres to the image through a row source's matrix.
class Placement_Map {
public:
    explicit Placement_Map(const std::array<double, 9>& matrix) : m(matrix) {}
    // The image pixel under the centre of device pixel (x, y); false when
    // the point lies outside an image of `width` x `height`.
    bool pixel(int32_t x, int32_t y, int32_t width, int32_t height, int32_t& column, int32_t& row) const;

private:
    std::array<double, 9> m;
};

}  // namespace render

// Serves a device's strip requests from a sampler: each requested pixel is
// the image pixel its centre falls on through the request's matrix, in the
// pixel kind the request asks for, clipped by the request's clip points.
class VT_Image_Strip_Server {
public:
    explicit VT_Image_Strip_Server(const VT_Image_Sampler& sampler);

    // The callbacks of a row source whose context is this server.
    static const VT_Image_Strip* acquire(const VT_Strip_Request* request, void* user, void* context);
    static void release(const VT_Image_Strip* strip, void* user, void* context);

    // Sets up `source` to be served by this server.
    void attach(VT_Image_Row_Source& source);

private:
    const VT_Image_Strip* serve(const VT_Strip_Request& request);
    bool fill_row(const VT_Strip_Request& request, int32_t y, const VT_Contour_Set_Data* clip, uint8_t* out);
    uint8_t palette_index(const VT_Strip_Request& request, uint32_t rgb);

    const VT_Image_Sampler& m_sampler;
    render::Row_Cache m_rows;
    std::vector<uint8_t> m_data;
    std::vector<render::Sample> m_samples;
    std::unordered_map<uint32_t, uint8_t> m_indices;  // nearest palette entries of the current palette
    VT_Image_Strip m_strip;
};
