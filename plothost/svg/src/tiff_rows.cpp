// TIFF rows through libtiff's RGBA interface, which turns every photometric
// interpretation, bit depth and compression it knows into 8-bit RGBA. Rows
// are decoded a band at a time, a band being one strip (or one row of
// tiles), so each strip is decompressed once and only one is held. libtiff
// reports errors through a handler, which records the first message of the
// current call; the call's failure then throws it as an ImageError.
#include <sys/stat.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include <tiffio.h>

#include "row_decoder.h"

namespace svg::detail {

namespace {

// libtiff reads the opened file through these; it never writes or maps it.
tmsize_t read_file(thandle_t file, void* buffer, tmsize_t size) {
    return static_cast<tmsize_t>(std::fread(buffer, 1, static_cast<std::size_t>(size), static_cast<std::FILE*>(file)));
}
tmsize_t write_nothing(thandle_t, void*, tmsize_t) { return -1; }
toff_t seek_file(thandle_t file, toff_t offset, int whence) {
    auto* stream = static_cast<std::FILE*>(file);
    if (::fseeko(stream, static_cast<off_t>(offset), whence) != 0)
        return static_cast<toff_t>(-1);
    return static_cast<toff_t>(::ftello(stream));
}
int keep_open(thandle_t) { return 0; }  // OpenFile closes it
toff_t file_size(thandle_t file) {
    struct stat status {};
    return ::fstat(::fileno(static_cast<std::FILE*>(file)), &status) == 0 ? static_cast<toff_t>(status.st_size) : 0;
}
int map_nothing(thandle_t, void**, toff_t*) { return 0; }
void unmap_nothing(thandle_t, void*, toff_t) {}

std::uint8_t unpremultiplied(std::uint32_t colour, std::uint32_t alpha) {
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (colour * 255 + alpha / 2) / alpha));
}

class TiffDecoder final : public ImageRows::Decoder {
public:
    explicit TiffDecoder(const ImageData& data) {
        if (data.bytes)
            throw ImageError("TIFF data is read from files only");
        m_file = open_image_file(data.file);
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        if (!options)
            throw ImageError("out of memory");
        TIFFOpenOptionsSetErrorHandlerExtR(options, &TiffDecoder::on_error, this);
        TIFFOpenOptionsSetWarningHandlerExtR(options, &TiffDecoder::on_warning, this);
        // A strip or tile that declares more than this is not read.
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(max_interlaced_bytes));
        m_tiff = TIFFClientOpenExt(data.file.c_str(), "rm", m_file.get(), read_file, write_nothing, seek_file,
                                   keep_open, file_size, map_nothing, unmap_nothing, options);
        TIFFOpenOptionsFree(options);
        if (!m_tiff)
            throw failure();
        try {
            read_header();
        } catch (...) {
            TIFFRGBAImageEnd(&m_image);
            TIFFClose(m_tiff);
            throw;
        }
    }

    ~TiffDecoder() override {
        TIFFRGBAImageEnd(&m_image);
        TIFFClose(m_tiff);
    }

    void read_row(std::span<std::uint8_t> rgba) override {
        if (m_next_row == m_band_start + m_band_rows)
            read_band();
        const std::uint32_t* pixel = &m_band[std::size_t{m_next_row - m_band_start} * width];
        for (std::uint32_t x = 0; x < width; ++x, ++pixel) {
            const std::uint32_t a = TIFFGetA(*pixel);
            // libtiff hands out colour multiplied by alpha; rows carry it plain.
            const auto plain = [a](std::uint32_t colour) {
                return a == 255 ? static_cast<std::uint8_t>(colour) : a == 0 ? std::uint8_t{0}
                                                                              : unpremultiplied(colour, a);
            };
            std::uint8_t* out = &rgba[4 * std::size_t{x}];
            out[0] = plain(TIFFGetR(*pixel));
            out[1] = plain(TIFFGetG(*pixel));
            out[2] = plain(TIFFGetB(*pixel));
            out[3] = static_cast<std::uint8_t>(a);
        }
        ++m_next_row;
    }

private:
    void read_header() {
        std::uint32_t w = 0, h = 0;
        if (!TIFFGetField(m_tiff, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(m_tiff, TIFFTAG_IMAGELENGTH, &h) || w == 0 ||
            h == 0)
            throw ImageError("TIFF: the image has no pixels");
        if (w > max_image_side || h > max_image_side)
            throw ImageError("the image is larger than " + std::to_string(max_image_side) + " pixels across or down");
        std::uint16_t orientation = ORIENTATION_TOPLEFT;
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_ORIENTATION, &orientation);
        if (orientation != ORIENTATION_TOPLEFT)
            throw ImageError("TIFF: orientation " + std::to_string(orientation) +
                             " (rows not stored top first, left to right) is not supported");
        char message[1024] = "";
        if (!TIFFRGBAImageBegin(&m_image, m_tiff, 1, message))
            throw ImageError(std::string("TIFF: ") + message);
        m_image.req_orientation = ORIENTATION_TOPLEFT;
        width = m_image.width;
        height = m_image.height;
        pixels = m_image.alpha != 0 ? ImageData::Pixels::transparent
                 : m_image.bitspersample == 1 && m_image.samplesperpixel == 1 &&
                         (m_image.photometric == PHOTOMETRIC_MINISWHITE ||
                          m_image.photometric == PHOTOMETRIC_MINISBLACK)
                     ? ImageData::Pixels::bitonal
                     : ImageData::Pixels::opaque;
        read_density();

        std::uint32_t band = 0;
        if (TIFFIsTiled(m_tiff))
            TIFFGetField(m_tiff, TIFFTAG_TILELENGTH, &band);
        else
            TIFFGetFieldDefaulted(m_tiff, TIFFTAG_ROWSPERSTRIP, &band);
        m_band_height = std::clamp<std::uint32_t>(band, 1, height);
        if (std::size_t{4} * width * m_band_height > max_interlaced_bytes)
            throw ImageError("TIFF strips of " + std::to_string(m_band_height) + " rows of " + std::to_string(width) +
                             " pixels are too large to plot; save the image in smaller strips");
    }

    // XResolution and YResolution per ResolutionUnit (inch by default;
    // "none" declares an aspect ratio alone).
    void read_density() {
        float x = 0, y = 0;
        std::uint16_t unit = RESUNIT_INCH;
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
        if (TIFFGetField(m_tiff, TIFFTAG_XRESOLUTION, &x) && TIFFGetField(m_tiff, TIFFTAG_YRESOLUTION, &y) &&
            (unit == RESUNIT_INCH || unit == RESUNIT_CENTIMETER))
            density = density_per(x, y, unit == RESUNIT_INCH ? 25.4 : 10);
    }

    void read_band() {
        m_band_start = m_next_row;
        m_band_rows = std::min(m_band_height, height - m_next_row);
        m_band.resize(std::size_t{width} * m_band_rows);
        m_image.row_offset = static_cast<int>(m_band_start);
        m_message.clear();
        if (!TIFFRGBAImageGet(&m_image, m_band.data(), width, m_band_rows))
            throw failure();
    }

    ImageError failure() const { return ImageError(m_message.empty() ? "damaged TIFF data" : m_message); }

    // The first error of a call explains it; later ones follow from it.
    static int on_error(TIFF*, void* self, const char*, const char* format, va_list arguments) {
        auto* decoder = static_cast<TiffDecoder*>(self);
        if (decoder->m_message.empty()) {
            char text[400];
            std::vsnprintf(text, sizeof text, format, arguments);
            decoder->m_message = std::string("TIFF: ") + text;
        }
        return 1;
    }

    // Warnings concern tags that do not change the pixels.
    static int on_warning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

    OpenFile m_file;
    TIFF* m_tiff = nullptr;
    TIFFRGBAImage m_image{};  // ended (freed) by TIFFRGBAImageEnd, also when never begun
    std::string m_message;
    std::uint32_t m_band_height = 1;
    std::uint32_t m_band_start = 0, m_band_rows = 0;
    std::vector<std::uint32_t> m_band;
    std::uint32_t m_next_row = 0;
};

}  // namespace

std::unique_ptr<ImageRows::Decoder> tiff_decoder(const ImageData& data) { return std::make_unique<TiffDecoder>(data); }

}  // namespace svg::detail
