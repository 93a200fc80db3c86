// The page raster of one plot: a thin owner of an imaging-library image, its
// data model while an image is being made, and its write context.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pximaging/data_model.h"
#include "pximaging/image.h"
#include "pximaging/image_context.h"
#include "raster/dot_cover.h"

// The page's rows in the page raster: raster kind, a value the raster
// ignores, and data type, as allocate_image takes them.
struct RasterModel {
    int32_t kind = 3;
    int32_t unused = 3;
    int32_t data_type = 3;
};

class Raster_Buffer {
public:
    Raster_Buffer() = default;
    Raster_Buffer(const Raster_Buffer&) = delete;
    Raster_Buffer& operator=(const Raster_Buffer&) = delete;
    virtual ~Raster_Buffer();

    // Raster kinds: 0 = 1 bit per pixel, 1 = 8 bits, 3 = 32 bits. The fourth
    // value is not used; the data type is handed to the imaging library.
    void allocate_image(int32_t width, int32_t height, int32_t raster_kind, int32_t unused, int32_t data_type);
    // An 8-bit image over a palette of 256 colours (bytes red, green, blue, 255).
    void allocate_palette_image(int32_t width, int32_t height, const uint32_t* palette);
    void release_image();

    // Every write and every look at the image first writes the dots that
    // are waiting (cover()).
    void put1(int32_t column, int32_t row, int bit) {
        flush_cover();
        m_context->put1(column, row, bit);
    }
    void put8(int32_t column, int32_t row, uint8_t value) {
        flush_cover();
        m_context->put8(column, row, value);
    }
    void put32(int32_t column, int32_t row, uint32_t value) {
        flush_cover();
        m_context->put32(column, row, value);
    }
    void putRow(int32_t row, int32_t first_column, int32_t count, const uint8_t* bytes) {
        flush_cover();
        m_context->putRow(row, first_column, count, bytes);
    }
    // Writes `count` 8-bit values to one row from `column` on, one pixel at a time.
    void write_index_run(int32_t column, int32_t row, int32_t count, const uint8_t* bytes);

    // Dots of one value are gathered (dot_cover.h) instead of written: the
    // pixels of columns c0..c1 in rows r0..r1, cut to the raster. They are
    // written when a dot of another value comes, when the cover is full, and
    // before anything else writes or reads the page; the order of writes of
    // one value does not change what the page holds.
    void cover(int32_t c0, int32_t c1, int32_t r0, int32_t r1, uint32_t value);

    Pixmo::Image* image() {
        flush_cover();
        return m_image.get();
    }
    Pixmo::ImageContext* context() {
        flush_cover();
        return m_context.get();
    }
    const int32_t* size() const { return m_size; }

private:
    void create_image();
    void flush_cover() {
        if (m_cover.holds()) paint_cover();
    }
    // Writes the gathered pixels, leaving the cover empty. Virtual, so that
    // the inline members reach it through the object, from outside the
    // driver's module too.
    virtual void paint_cover();
    // m_run_pixels holds a row of m_run_value in the image's packing.
    void prepare_run_pixels(uint32_t value);

    int32_t m_size[2] = {0, 0};
    std::unique_ptr<Pixmo::DataModel> m_model;
    std::unique_ptr<Pixmo::Image> m_image;
    std::unique_ptr<Pixmo::ImageContext> m_context;
    Dot_Cover m_cover;
    std::vector<uint8_t> m_run_pixels;
    uint32_t m_run_value = 0;
};
