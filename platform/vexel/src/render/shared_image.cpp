/*
 * Wraps an image for drawing in one of three forms: a borrowed row source, a sampler filled
 * through a callback, or a sampler over an in-memory pixel array. from_rows builds the sampler
 * first, then a strip server that reads from it, then an owned row source with a row-flipping
 * matrix; it attaches the server to that source and points the image at it. from_pixels keeps only
 * the sampler and sets the RGB32 format code. Both factories return nullptr on a bad size, a
 * missing filler or an allocation failure.
 */
#include "vexel/shared_image.h"

#include <new>

#include "image_sampler.h"

// The source pointer is stored, not owned; with no sampler, width() reports 0.
VT_Shared_Image::VT_Shared_Image(int32_t height, VT_Image_Row_Source* source)
    : m_height(height), m_row_source(source) {}

VT_Shared_Image::~VT_Shared_Image() = default;

int32_t VT_Shared_Image::width() const { return m_sampler ? m_sampler->width() : 0; }

VT_Shared_Image* VT_Shared_Image::from_rows(int32_t width, int32_t height, VT_Image_Row_Filler fill,
                                            VT_Image_Rows kind) {
    if (width < 1 || height < 1 || !fill) return nullptr;
    VT_Shared_Image* image = new VT_Shared_Image;
    if (!image) return nullptr;
    try {
        image->m_height = height;
        // Order matters: the strip server is built on a reference to the sampler, so the sampler
        // must exist first.
        image->m_sampler = std::make_unique<VT_Image_Sampler>(width, height, std::move(fill), kind);
        image->m_server = std::make_unique<VT_Image_Strip_Server>(*image->m_sampler);
        image->m_own_source = std::make_unique<VT_Image_Row_Source>();
    } catch (const std::bad_alloc&) {
        // Deleting the partly built image frees whichever members were already made.
        delete image;
        return nullptr;
    }
    // Unplaced: source pixel (column, row) shows image pixel (column,
    // height - 1 - row), rows counted from the bottom.
    VT_Image_Row_Source& source = *image->m_own_source;
    source.source = VT_Image_Rect{0, 0, width - 1, height - 1};
    // With the rows acting on (x, y, 1) this reads as y' = height - y: for height 4, y 0 goes to 4
    // and y 4 goes to 0.
    source.matrix = {1, 0, 0, 0, -1, static_cast<double>(height), 0, 0, 1};
    image->m_server->attach(source);
    // The image points at its own source only after the server is attached to it.
    image->m_row_source = &source;
    return image;
}

VT_Shared_Image* VT_Shared_Image::from_pixels(int32_t width, int32_t height, std::vector<uint32_t> pixels,
                                              VT_Image_Rows kind) {
    // The product is taken in size_t so large sizes do not overflow: 50000 x 50000 is 2.5e9,
    // beyond int32.
    if (width < 1 || height < 1 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return nullptr;
    VT_Shared_Image* image = new VT_Shared_Image;
    if (!image) return nullptr;
    try {
        image->m_sampler = std::make_unique<VT_Image_Sampler>(width, height, std::move(pixels), kind);
    } catch (const std::bad_alloc&) {
        delete image;
        return nullptr;
    }
    image->m_height = height;
    // from_rows sets no format code of its own.
    image->m_format_code = VT_IMAGE_RGB32;
    return image;
}
