// The page raster of one plot: a thin owner of an imaging-library image, its
// data model while an image is being made, and its write context.
#pragma once

#include <cstdint>
#include <memory>

#include "pximaging/data_model.h"
#include "pximaging/image.h"
#include "pximaging/image_context.h"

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

    void put1(int32_t column, int32_t row, int bit) { m_context->put1(column, row, bit); }
    void put8(int32_t column, int32_t row, uint8_t value) { m_context->put8(column, row, value); }
    void put32(int32_t column, int32_t row, uint32_t value) { m_context->put32(column, row, value); }
    void putRow(int32_t row, int32_t first_column, int32_t count, const uint8_t* bytes) {
        m_context->putRow(row, first_column, count, bytes);
    }
    // Writes `count` 8-bit values to one row from `column` on, one pixel at a time.
    void write_index_run(int32_t column, int32_t row, int32_t count, const uint8_t* bytes);

    Pixmo::Image* image() const { return m_image.get(); }
    Pixmo::ImageContext* context() const { return m_context.get(); }
    const int32_t* size() const { return m_size; }

private:
    void create_image();

    int32_t m_size[2] = {0, 0};
    std::unique_ptr<Pixmo::DataModel> m_model;
    std::unique_ptr<Pixmo::Image> m_image;
    std::unique_ptr<Pixmo::ImageContext> m_context;
};
