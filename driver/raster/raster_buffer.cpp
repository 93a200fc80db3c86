/*
 * Keeps one page image and a write context into it, made from a data model that lives only while
 * the image is created. Single writes flush the pending cover first, while cover() gathers clamped
 * rectangles of one value in a Dot_Cover. paint_cover then writes them as rows copied from a
 * cached row of that value in the image's packing. release_image discards all of it, so each
 * allocation starts from an empty buffer.
 */
#include "raster/raster_buffer.h"

#include <algorithm>
#include <cstring>

namespace {
// Values handed to the imaging library.
constexpr int kTileSizeValue = 5;
constexpr int kWriteAccess = 1;
constexpr int kContextValue = 4;

struct KindModel {
    int bits_per_pixel_value;
    int channel_width;
};

// The library's model values for a raster kind; the kinds not listed build no model.
bool model_of_kind(int32_t kind, KindModel& model) {
    switch (kind) {
    case 0: model = {0, 1}; return true;
    case 1: model = {1, 8}; return true;
    case 3: model = {3, 32}; return true;
    default: return false;
    }
}
}  // namespace

Raster_Buffer::~Raster_Buffer() { release_image(); }

void Raster_Buffer::allocate_image(int32_t width, int32_t height, int32_t raster_kind, int32_t, int32_t data_type) {
    release_image();
    KindModel kind;
    // An unknown kind leaves the buffer released, with no image or context, so cover() then
    // gathers nothing.
    if (!model_of_kind(raster_kind, kind)) return;
    m_model.reset(Pixmo::DataModel::createPlain(kind.bits_per_pixel_value, kind.channel_width, data_type));
    m_size[0] = width;
    m_size[1] = height;
    create_image();
}

void Raster_Buffer::allocate_palette_image(int32_t width, int32_t height, const uint32_t* palette) {
    release_image();
    m_model.reset(Pixmo::DataModel::createPalette(palette, 256));
    m_size[0] = width;
    m_size[1] = height;
    create_image();
}

void Raster_Buffer::create_image() {
    if (!m_model) return;
    Pixmo::Pixel zero = m_model->makePixel();
    zero.setZero();
    m_image.reset(Pixmo::Image::create(m_size, *m_model, zero, kTileSizeValue));
    if (m_image) {
        m_image->setClearValue(zero);
        m_image->clear();
    }
    // The model is needed only to make the image and is dropped once it exists.
    m_model.reset();
    if (m_image) m_context.reset(m_image->makeWriteContext(kWriteAccess, kContextValue));
    // The cover gets one entry per image row, and only when a context exists to paint it.
    if (m_context) m_cover.reset(m_size[1]);
}

// The write context goes before the image it writes into.
void Raster_Buffer::release_image() {
    // Pending dots are cleared, not painted, and the cached run row goes too, since the next image
    // may pack its pixels differently.
    m_cover.clear();
    m_run_pixels.clear();
    m_context.reset();
    m_model.reset();
    m_image.reset();
}

void Raster_Buffer::write_index_run(int32_t column, int32_t row, int32_t count, const uint8_t* bytes) {
    for (int32_t i = 0; i < count; ++i) put8(column + i, row, bytes[i]);
}

void Raster_Buffer::cover(int32_t c0, int32_t c1, int32_t r0, int32_t r1, uint32_t value) {
    c0 = std::max(c0, 0);
    r0 = std::max(r0, 0);
    c1 = std::min(c1, m_size[0] - 1);
    r1 = std::min(r1, m_size[1] - 1);
    // Example: cover(-3, 10, 2, 2, v) on an 8-pixel-wide raster gathers columns 0..7 of row 2,
    // while a rectangle wholly outside the raster ends here.
    if (!m_context || c0 > c1 || r0 > r1) return;
    if (m_cover.holds() && m_cover.value() != value) paint_cover();
    m_cover.add(c0, c1, r0, r1, value);
    if (m_cover.full()) paint_cover();
}

void Raster_Buffer::paint_cover() {
    prepare_run_pixels(m_cover.value());
    m_cover.drain([this](const Dot_Cover::Run& run) {
        // Runs are inclusive: begin 2 and end 5 write 4 pixels from the start of the prepared row,
        // which spans the whole width.
        m_context->putRow(run.row, run.begin, run.end - run.begin + 1, m_run_pixels.data());
    });
}

void Raster_Buffer::prepare_run_pixels(uint32_t value) {
    if (!m_run_pixels.empty() && m_run_value == value) return;
    const auto width = static_cast<std::size_t>(std::max(m_size[0], 0));
    switch (m_image->bitsPerPixel()) {
    // One bit per pixel: width 10 needs 2 bytes, with every bit set for any nonzero value.
    case 1: m_run_pixels.assign((width + 7) / 8, value != 0 ? 0xFF : 0x00); break;
    case 8: m_run_pixels.assign(width, static_cast<uint8_t>(value)); break;
    default:
        m_run_pixels.resize(width * sizeof value);
        for (std::size_t i = 0; i < width; ++i) std::memcpy(&m_run_pixels[i * sizeof value], &value, sizeof value);
        break;
    }
    m_run_value = value;
}
