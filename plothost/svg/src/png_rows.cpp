// PNG rows through libpng. libpng reports errors by longjmp: every call into
// it runs inside guarded(), whose frame holds the jump buffer and turns the
// jump into an ImageError, so no C++ frame with a destructor is jumped over.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

#include "row_decoder.h"

namespace svg::detail {

namespace {

class PngDecoder final : public ImageRows::Decoder {
public:
    explicit PngDecoder(const ImageData& data) {
        if (data.bytes)
            m_memory = std::span<const std::uint8_t>(*data.bytes);
        else
            m_file = open_image_file(data.file);
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &PngDecoder::on_error, &PngDecoder::on_warning);
        if (!m_png)
            throw ImageError("out of memory");
        m_info = png_create_info_struct(m_png);
        if (!m_info) {
            png_destroy_read_struct(&m_png, nullptr, nullptr);
            throw ImageError("out of memory");
        }
        try {
            read_header();
        } catch (...) {
            png_destroy_read_struct(&m_png, &m_info, nullptr);
            throw;
        }
    }

    ~PngDecoder() override { png_destroy_read_struct(&m_png, &m_info, nullptr); }

    void read_row(std::span<std::uint8_t> rgba) override {
        if (m_interlaced) {
            if (m_whole.empty())
                read_whole();
            const std::size_t row_bytes = rgba.size();
            std::memcpy(rgba.data(), m_whole.data() + m_next_row * row_bytes, row_bytes);
        } else {
            guarded([&] { png_read_row(m_png, rgba.data(), nullptr); });
        }
        ++m_next_row;
    }

private:
    void read_header() {
        guarded([&] {
            png_set_read_fn(m_png, this, &PngDecoder::on_read);
            png_set_user_limits(m_png, max_image_side, max_image_side);
            // Of the ancillary chunks only tRNS (transparency) and pHYs (the
            // resolution, nine bytes) are used; the others (profiles, texts,
            // ...) are skipped unread. libpng would otherwise take a text
            // chunk's declared length, up to 2 GiB, as the size of the
            // buffer it reads it into, even past its own limit on chunk
            // sizes, which is only a warning for such chunks.
            png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
            static constexpr png_byte resolution_chunk[] = {'p', 'H', 'Y', 's', '\0'};
            png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_AS_DEFAULT, resolution_chunk, 1);
            png_read_info(m_png, m_info);
        });
        png_uint_32 w = 0, h = 0;
        int depth = 0, colour = 0, interlace = 0;
        guarded([&] { png_get_IHDR(m_png, m_info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr); });
        width = w;
        height = h;
        read_density();
        const bool transparent = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(m_png, m_info, PNG_INFO_tRNS);
        pixels = transparent ? ImageData::Pixels::transparent
                 : (depth == 1 && colour == PNG_COLOR_TYPE_GRAY) ? ImageData::Pixels::bitonal
                                                                  : ImageData::Pixels::opaque;
        int passes = 1;
        guarded([&] {
            png_set_expand(m_png);
            png_set_strip_16(m_png);
            png_set_gray_to_rgb(m_png);
            png_set_add_alpha(m_png, 0xFF, PNG_FILLER_AFTER);
            passes = png_set_interlace_handling(m_png);
            png_read_update_info(m_png, m_info);
        });
        if (png_get_rowbytes(m_png, m_info) != std::size_t{4} * width)
            throw ImageError("unexpected PNG row layout");
        m_interlaced = passes > 1;
        if (m_interlaced && std::size_t{4} * width * height > max_interlaced_bytes)
            throw ImageError("an interlaced PNG of " + std::to_string(width) + " x " + std::to_string(height) +
                             " pixels is too large to plot; save it without interlacing");
    }

    // Pixels per metre, when pHYs gives them in metres rather than as an
    // aspect ratio alone.
    void read_density() {
        png_uint_32 x = 0, y = 0;
        int unit = PNG_RESOLUTION_UNKNOWN;
        if (png_get_pHYs(m_png, m_info, &x, &y, &unit) && unit == PNG_RESOLUTION_METER)
            density = density_per(x, y, 1000);
    }

    // Interlaced rows are complete only after the last pass.
    void read_whole() {
        const std::size_t row_bytes = std::size_t{4} * width;
        m_whole.resize(row_bytes * height);
        std::vector<png_bytep> rows(height);
        for (std::uint32_t y = 0; y < height; ++y)
            rows[y] = m_whole.data() + y * row_bytes;
        guarded([&] { png_read_image(m_png, rows.data()); });
    }

    template <class Call>
    void guarded(Call call) {
        if (setjmp(png_jmpbuf(m_png)))
            throw ImageError(m_message);
        call();
    }

    // The message, with the warning that explains it when there is one
    // ("Invalid IHDR data (Image width is zero in IHDR)").
    static void on_error(png_structp png, png_const_charp message) {
        auto* self = static_cast<PngDecoder*>(png_get_error_ptr(png));
        if (self->m_warning[0])
            std::snprintf(self->m_message, sizeof self->m_message, "PNG: %s (%s)", message, self->m_warning);
        else
            std::snprintf(self->m_message, sizeof self->m_message, "PNG: %s", message);
        png_longjmp(png, 1);
    }

    // Warnings alone concern chunks that do not change the pixels.
    static void on_warning(png_structp png, png_const_charp message) {
        auto* self = static_cast<PngDecoder*>(png_get_error_ptr(png));
        std::snprintf(self->m_warning, sizeof self->m_warning, "%s", message);
    }

    static void on_read(png_structp png, png_bytep data, png_size_t length) {
        auto* self = static_cast<PngDecoder*>(png_get_io_ptr(png));
        std::size_t got = 0;
        if (self->m_file) {
            got = std::fread(data, 1, length, self->m_file.get());
        } else {
            got = std::min(length, self->m_memory.size() - self->m_offset);
            // Empty data has no address to copy from.
            if (got != 0) std::memcpy(data, self->m_memory.data() + self->m_offset, got);
            self->m_offset += got;
        }
        if (got != length)
            png_error(png, "the PNG data ends early");
    }

    OpenFile m_file;
    std::span<const std::uint8_t> m_memory;
    std::size_t m_offset = 0;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    char m_message[400] = "damaged PNG data";
    char m_warning[160] = "";
    bool m_interlaced = false;
    std::vector<std::uint8_t> m_whole;
    std::uint32_t m_next_row = 0;
};

}  // namespace

std::unique_ptr<ImageRows::Decoder> png_decoder(const ImageData& data) { return std::make_unique<PngDecoder>(data); }

}  // namespace svg::detail
