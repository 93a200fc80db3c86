/*
 * Turns MuPDF images and pixmaps into svg::ImageData. A JPEG stream MuPDF would decode as it
 * stands is kept as its own bytes; anything else is decoded, converted to grey or RGB when needed
 * and encoded as PNG, with a same-sized soft mask as alpha, and 1-bit grey images as 1-bit PNG.
 * encode_png drives libpng one row at a time through a callback that fills the row, writes into a
 * byte vector, and turns libpng's longjmp errors into a runtime_error.
 */
#include "page_image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <memory>
#include <new>
#include <stdexcept>

namespace pdf::detail {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds a MuPDF pixmap until the end of the scope.
struct PixmapHolder {
    fz_context* context;
    fz_pixmap* pixmap = nullptr;
    ~PixmapHolder() { fz_drop_pixmap(context, pixmap); }
};

void append_png_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<Bytes*>(png_get_io_ptr(png));
    try {
        // A growth failure becomes png_error, so libpng longjmps back to encode_png instead of a
        // C++ exception crossing libpng's frames.
        bytes->insert(bytes->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

// libpng reports errors by longjmp back into encode_png().
class PngWriter {
public:
    PngWriter() {
        m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        m_info = m_png ? png_create_info_struct(m_png) : nullptr;
        // If either structure cannot be made, what was made is freed and the failure is bad_alloc.
        if (!m_info) {
            png_destroy_write_struct(&m_png, nullptr);
            throw std::bad_alloc();
        }
    }
    ~PngWriter() { png_destroy_write_struct(&m_png, &m_info); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    png_structp png() const { return m_png; }
    png_infop info() const { return m_info; }

private:
    png_structp m_png;
    png_infop m_info;
};

// The PNG of `height` rows that `row(y, out)` fills, `channels` bytes a
// pixel (grey, grey and alpha, RGB, RGBA), at `bit_depth` 8, or 1 for
// grey rows of 0 and 1.
template <class Row>
Bytes encode_png(int width, int height, int channels, int bit_depth, Row row) {
    // Indexed by channels - 1: 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA.
    static constexpr int kColorTypes[] = {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                                          PNG_COLOR_TYPE_RGB_ALPHA};
    PngWriter writer;
    Bytes bytes;
    // One byte per channel per pixel, also at bit depth 1, where png_set_packing packs the bytes
    // into bits.
    Bytes line(static_cast<std::size_t>(width) * static_cast<std::size_t>(channels));
    png_structp png = writer.png();
    // Any libpng error, including a failed append, jumps back here and leaves as this
    // runtime_error.
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("an image of the page cannot be kept: out of memory");
    png_set_write_fn(png, &bytes, append_png_bytes, nullptr);
    // Level 1 is zlib's fastest compression.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, writer.info(), static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bit_depth,
                 kColorTypes[channels - 1], PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, writer.info());
    if (bit_depth < 8) png_set_packing(png);
    for (int y = 0; y < height; ++y) {
        row(y, line.data());
        png_write_row(png, line.data());
    }
    png_write_end(png, writer.info());
    return bytes;
}

svg::ImageData png_image(Bytes bytes, int width, int height, svg::ImageData::Pixels pixels) {
    svg::ImageData data;
    data.format = svg::ImageData::Format::png;
    // The bytes are shared, so copies of the ImageData do not copy the PNG.
    data.bytes = std::make_shared<const Bytes>(std::move(bytes));
    data.width = static_cast<std::uint32_t>(width);
    data.height = static_cast<std::uint32_t>(height);
    data.pixels = pixels;
    return data;
}

// A JPEG of grey or RGB pixels that MuPDF would decode as it stands.
bool plain_jpeg(fz_context* context, fz_image* image, fz_compressed_buffer* compressed) {
    // The stream must be JPEG without a set colour transform, carry no mask, stencil, colour key
    // or decode array, use 8 bits, have orientation 0 or 1, and be grey with one component or RGB
    // with three.
    return compressed && compressed->params.type == FZ_IMAGE_JPEG && compressed->params.u.jpeg.color_transform == -1 &&
           !image->mask && !image->imagemask && !image->use_colorkey && !image->use_decode && image->bpc == 8 &&
           image->orientation <= 1 && image->colorspace &&
           ((image->n == 1 && fz_colorspace_is_gray(context, image->colorspace)) ||
            (image->n == 3 && fz_colorspace_is_rgb(context, image->colorspace)));
}

// A pixmap in grey or RGB: `pixmap` itself, or its conversion to RGB.
fz_pixmap* grey_or_rgb(fz_context* context, fz_pixmap* pixmap) {
    fz_colorspace* space = fz_pixmap_colorspace(context, pixmap);
    // The pixmap itself is kept once more, so the caller drops the result in both cases.
    if (space && (fz_colorspace_is_gray(context, space) || fz_colorspace_is_rgb(context, space)))
        return fz_keep_pixmap(context, pixmap);
    fz_pixmap* rgb = nullptr;
    mupdf_call(context, [&] {
        // The conversion to RGB keeps the pixmap's alpha.
        rgb = fz_convert_pixmap(context, pixmap, fz_device_rgb(context), nullptr, nullptr, fz_default_color_params, 1);
    });
    return rgb;
}

fz_pixmap* decoded(fz_context* context, fz_image* image) {
    fz_pixmap* pixmap = nullptr;
    // The whole image is decoded at its full size.
    mupdf_call(context, [&] { pixmap = fz_get_pixmap_from_image(context, image, nullptr, nullptr, nullptr, nullptr); });
    return pixmap;
}

// `pixmap` with the grey pixels of `mask`, of the same size, as alpha.
svg::ImageData masked_png(fz_context* context, fz_pixmap* pixmap, fz_pixmap* mask) {
    const int width = fz_pixmap_width(context, pixmap), height = fz_pixmap_height(context, pixmap);
    const int colorants = fz_pixmap_colorants(context, pixmap), components = fz_pixmap_components(context, pixmap);
    const unsigned char* samples = fz_pixmap_samples(context, pixmap);
    const unsigned char* alpha = fz_pixmap_samples(context, mask);
    const int mask_components = fz_pixmap_components(context, mask);
    const std::ptrdiff_t stride = fz_pixmap_stride(context, pixmap), mask_stride = fz_pixmap_stride(context, mask);
    Bytes bytes = encode_png(width, height, colorants + 1, 8, [&](int y, std::uint8_t* out) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* pixel = samples + y * stride + x * components;
            for (int c = 0; c < colorants; ++c) *out++ = pixel[c];
            *out++ = alpha[y * mask_stride + x * mask_components];
        }
    });
    return png_image(std::move(bytes), width, height, svg::ImageData::Pixels::transparent);
}

}  // namespace

svg::ImageData png_data(fz_context* context, fz_pixmap* pixmap) {
    const int width = fz_pixmap_width(context, pixmap), height = fz_pixmap_height(context, pixmap);
    const int components = fz_pixmap_components(context, pixmap);
    const bool alpha = fz_pixmap_alpha(context, pixmap) != 0;
    const unsigned char* samples = fz_pixmap_samples(context, pixmap);
    // Rows are read by stride, which can be wider than width times components.
    const std::ptrdiff_t stride = fz_pixmap_stride(context, pixmap);
    // The component count picks the colour type: RGB with alpha, four components, gives RGBA.
    Bytes bytes = encode_png(width, height, components, 8, [&](int y, std::uint8_t* out) {
        std::copy_n(samples + y * stride, static_cast<std::size_t>(width) * static_cast<std::size_t>(components), out);
    });
    return png_image(std::move(bytes), width, height,
                     alpha ? svg::ImageData::Pixels::transparent : svg::ImageData::Pixels::opaque);
}

svg::ImageData image_data(fz_context* context, fz_image* image) {
    if (fz_compressed_buffer* compressed = fz_compressed_image_buffer(context, image);
        plain_jpeg(context, image, compressed)) {
        svg::ImageData data;
        data.format = svg::ImageData::Format::jpeg;
        const unsigned char* bytes = nullptr;
        const std::size_t size = fz_buffer_storage(context, compressed->buffer, const_cast<unsigned char**>(&bytes));
        // The compressed bytes are copied out of MuPDF's buffer, so the data does not depend on
        // the image staying alive.
        data.bytes = std::make_shared<const Bytes>(bytes, bytes + size);
        data.width = static_cast<std::uint32_t>(image->w);
        data.height = static_cast<std::uint32_t>(image->h);
        return data;
    }
    PixmapHolder source{context, decoded(context, image)};
    PixmapHolder pixmap{context, grey_or_rgb(context, source.pixmap)};
    // The source is dropped once converted, and the holder is emptied so that it does not drop it
    // again.
    fz_drop_pixmap(context, source.pixmap);
    source.pixmap = nullptr;
    if (image->mask) {
        PixmapHolder mask{context, decoded(context, image->mask)};
        // A mask of another size, or a pixmap with its own alpha, leaves the image drawn unmasked.
        if (fz_pixmap_width(context, mask.pixmap) == fz_pixmap_width(context, pixmap.pixmap) &&
            fz_pixmap_height(context, mask.pixmap) == fz_pixmap_height(context, pixmap.pixmap) &&
            !fz_pixmap_alpha(context, pixmap.pixmap))
            return masked_png(context, pixmap.pixmap, mask.pixmap);
    }
    // A 1-bit grey image is written as a 1-bit PNG.
    const bool black_and_white = image->bpc == 1 && fz_pixmap_components(context, pixmap.pixmap) == 1;
    if (!black_and_white) return png_data(context, pixmap.pixmap);
    const int width = fz_pixmap_width(context, pixmap.pixmap), height = fz_pixmap_height(context, pixmap.pixmap);
    const unsigned char* samples = fz_pixmap_samples(context, pixmap.pixmap);
    const std::ptrdiff_t stride = fz_pixmap_stride(context, pixmap.pixmap);
    Bytes bytes = encode_png(width, height, 1, 1, [&](int y, std::uint8_t* out) {
        // Decoded samples of 128 and above become 1, the rest 0.
        for (int x = 0; x < width; ++x) out[x] = samples[y * stride + x] >= 128 ? 1 : 0;
    });
    return png_image(std::move(bytes), width, height, svg::ImageData::Pixels::bitonal);
}

svg::ImageData stencil_data(fz_context* context, fz_image* image, svg::Color color) {
    PixmapHolder mask{context, decoded(context, image)};
    const int width = fz_pixmap_width(context, mask.pixmap), height = fz_pixmap_height(context, mask.pixmap);
    const unsigned char* samples = fz_pixmap_samples(context, mask.pixmap);
    const int components = fz_pixmap_components(context, mask.pixmap);
    const std::ptrdiff_t stride = fz_pixmap_stride(context, mask.pixmap);
    Bytes bytes = encode_png(width, height, 4, 8, [&](int y, std::uint8_t* out) {
        for (int x = 0; x < width; ++x) {
            *out++ = color.r;
            *out++ = color.g;
            *out++ = color.b;
            *out++ = samples[y * stride + x * components + components - 1];
        }
    });
    return png_image(std::move(bytes), width, height, svg::ImageData::Pixels::transparent);
}

}  // namespace pdf::detail
