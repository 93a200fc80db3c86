// JPEG rows through libjpeg. As with libpng, errors arrive by longjmp into
// guarded(). libjpeg treats damaged or missing data as a warning and carries
// on with made-up pixels; here that is an error, so a damaged photo is not
// plotted as grey blocks. Only extraneous bytes between markers, which leave
// the pixels intact, stay warnings.
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "exif_density.h"
#include "row_decoder.h"

namespace svg::detail {

namespace {

// What libjpeg may allocate for one image: a progressive JPEG keeps every
// coefficient of the image until its last scan.
constexpr long max_jpeg_memory = static_cast<long>(max_interlaced_bytes);

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX + 8];
};

class JpegDecoder final : public ImageRows::Decoder {
public:
    explicit JpegDecoder(const ImageData& data) {
        if (!data.bytes)
            m_file = open_image_file(data.file);
        m_info.err = jpeg_std_error(&m_errors.pub);
        m_errors.pub.error_exit = &JpegDecoder::on_error;
        m_errors.pub.emit_message = &JpegDecoder::on_message;
        guarded([&] { jpeg_create_decompress(&m_info); });
        try {
            read_header(data);
        } catch (...) {
            jpeg_destroy_decompress(&m_info);
            throw;
        }
    }

    ~JpegDecoder() override { jpeg_destroy_decompress(&m_info); }

    void read_row(std::span<std::uint8_t> rgba) override {
        if (!m_cmyk) {
            JSAMPROW row = rgba.data();
            guarded([&] { jpeg_read_scanlines(&m_info, &row, 1); });
            return;
        }
        JSAMPROW row = m_cmyk_row.data();
        guarded([&] { jpeg_read_scanlines(&m_info, &row, 1); });
        // Adobe's CMYK JPEGs store the inks inverted: 255 is no ink.
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint8_t* ink = &m_cmyk_row[4 * x];
            for (int c = 0; c < 3; ++c)
                rgba[4 * x + c] = static_cast<std::uint8_t>(ink[c] * ink[3] / 255);
            rgba[4 * x + 3] = 255;
        }
    }

private:
    void read_header(const ImageData& data) {
        guarded([&] {
            m_info.mem->max_memory_to_use = max_jpeg_memory;
            if (data.bytes)
                jpeg_mem_src(&m_info, data.bytes->data(), static_cast<unsigned long>(data.bytes->size()));
            else
                jpeg_stdio_src(&m_info, m_file.get());
            // APP1 holds the EXIF block; a marker is at most 64 KiB.
            jpeg_save_markers(&m_info, JPEG_APP0 + 1, 0xFFFF);
            jpeg_read_header(&m_info, TRUE);
        });
        density = declared_density();
        if (m_info.image_width > max_image_side || m_info.image_height > max_image_side)
            throw ImageError("the image is larger than " + std::to_string(max_image_side) + " pixels across or down");
        m_cmyk = m_info.jpeg_color_space == JCS_CMYK || m_info.jpeg_color_space == JCS_YCCK;
        m_info.out_color_space = m_cmyk ? JCS_CMYK : JCS_EXT_RGBA;
        guarded([&] { jpeg_start_decompress(&m_info); });
        width = m_info.output_width;
        height = m_info.output_height;
        if (m_cmyk)
            m_cmyk_row.resize(std::size_t{4} * width);
    }

    // The JFIF density when it has a unit (dots per inch or per
    // centimetre), else the EXIF resolution.
    std::optional<PixelDensity> declared_density() const {
        if (m_info.saw_JFIF_marker && (m_info.density_unit == 1 || m_info.density_unit == 2))
            return density_per(m_info.X_density, m_info.Y_density, m_info.density_unit == 1 ? 25.4 : 10);
        for (jpeg_saved_marker_ptr marker = m_info.marker_list; marker; marker = marker->next)
            if (marker->marker == JPEG_APP0 + 1)
                if (auto exif = exif_density({marker->data, marker->data_length}))
                    return exif;
        return std::nullopt;
    }

    template <class Call>
    void guarded(Call call) {
        if (setjmp(m_errors.jump))
            throw ImageError(m_errors.message);
        call();
    }

    [[noreturn]] static void on_error(j_common_ptr info) {
        auto* errors = reinterpret_cast<ErrorManager*>(info->err);
        char message[JMSG_LENGTH_MAX];
        errors->pub.format_message(info, message);
        std::snprintf(errors->message, sizeof errors->message, "JPEG: %s", message);
        std::longjmp(errors->jump, 1);
    }

    // Warnings (level -1) are data faults; trace messages (level >= 0) are not.
    static void on_message(j_common_ptr info, int level) {
        if (level == -1 && info->err->msg_code != JWRN_EXTRANEOUS_DATA)
            on_error(info);
    }

    OpenFile m_file;
    ErrorManager m_errors{};
    jpeg_decompress_struct m_info{};
    bool m_cmyk = false;
    std::vector<std::uint8_t> m_cmyk_row;
};

}  // namespace

std::unique_ptr<ImageRows::Decoder> jpeg_decoder(const ImageData& data) {
    return std::make_unique<JpegDecoder>(data);
}

}  // namespace svg::detail
