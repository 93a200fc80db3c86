// Host images as the renderer hands them to a device's image actions
// (positions 89 and 91 of the action table).
//
// An image of format code VT_IMAGE_ROW_SOURCE is never held whole: its
// pixels come strip by strip from a row source. The device fills a strip
// request (VT_Strip_Request) and calls the source's acquire callback, which
// answers a strip of pixels in the form the request asks for; the device
// writes the strip into its page and hands it back through the release
// callback. A device sets the source's busy flag to 1 before acquiring and
// to 0 before releasing.
//
// Rows of a row source are numbered like device rows: upwards. A strip's
// data holds the requested rows from the highest-numbered one (the top row
// of the strip on the page) downwards, `row_bytes` apart.
//
// An image of format code VT_IMAGE_RGB32 holds its pixels in memory; a
// device hands it to the host's standard routine VD_Standard_Draw_DCI_Image,
// which breaks it into the device's pixel arrays (row k from the top at
// device row y - k of the placement point).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vexel/object.h"

enum VT_Image_Format_Code : int32_t {
    VT_IMAGE_RGB32 = 4,       // pixels in memory, 0xAARRGGBB
    VT_IMAGE_ROW_SOURCE = 8,  // pixels from a row source, strip by strip
};

// Inclusive pixel rectangle: first column, first row, last column, last row.
struct VT_Image_Rect {
    int32_t first_column = 0, first_row = 0, last_column = 0, last_row = 0;
};

// Pixel kinds of a strip request.
enum VT_Strip_Pixel_Kind : int32_t {
    VT_STRIP_ONE_BIT = 0,  // packed bits, first pixel in the most significant bit; 1 ink, 0 paper
    VT_STRIP_INDEXED = 1,  // one byte per pixel: an index of the request's palette
    VT_STRIP_RGBA = 3,     // four bytes per pixel: red, green, blue, alpha
};

// What a device asks of a row source for one strip. Three-byte values are
// red, green, blue for RGB strips; for indexed and bitonal strips they hold
// a 16-bit value, low byte first, and a third byte 0.
struct VT_Strip_Request {
    VT_Image_Rect request;               // the rows wanted; the columns are the source's
    VT_Image_Rect source;                // the row source's own rectangle
    std::array<int32_t, 2> pass_through{};
    int32_t pixel_kind = 0;              // VT_Strip_Pixel_Kind
    int32_t bits_per_pixel = 0;          // 1, 2, 8 or 32
    // Written where the image shows nothing (a pixel the source leaves
    // transparent in a strip that cannot be transparent).
    std::array<uint8_t, 3> background{};
    // RGBA strips: opaque pixels of this colour count as transparent.
    std::array<uint8_t, 3> key{};
    // Written for the ink of bitonal image data.
    std::array<uint8_t, 3> foreground{};
    uint32_t serial_number = 0;
    const uint8_t* palette = nullptr;    // entries of red, green, blue
    int32_t palette_entries = 0;
    double constant = 0.0;
    std::array<double, 9> matrix{};      // the row source's matrix, copied
    // The clip region, when the drawing is clipped: the x, y of each of its
    // points (rounded, halves upwards) and its two counts, the number of
    // contours and the points of each contour; empty otherwise.
    const int32_t* clip_points = nullptr;
    int32_t clip_contour_count = 0;
    const int32_t* clip_point_counts = nullptr;
    uint16_t strip_number = 0;           // from 1
    uint16_t strip_count = 0;
};

// A strip of rows answered by a row source. Either status value non-zero
// ends the image: no further strip is asked for.
struct VT_Image_Strip {
    int32_t row_bytes = 0;
    const uint8_t* data = nullptr;
    int32_t end = 0;
    int32_t error = 0;
};

using VT_Acquire_Rows = const VT_Image_Strip* (*)(const VT_Strip_Request* request, void* user, void* context);
using VT_Release_Rows = void (*)(const VT_Image_Strip* strip, void* user, void* context);

// Where the pixels of a VT_IMAGE_ROW_SOURCE image come from.
struct VT_Image_Row_Source {
    VT_Image_Rect source;
    std::array<int32_t, 2> pass_through{};
    // Maps the centre of a source pixel (column + 0.5, row + 0.5, 1) to the
    // point of the image's own pixels it shows (x right, y down from the top
    // left corner), row-major 3 x 3.
    std::array<double, 9> matrix{};
    // 1: the image shows nothing where its pixels are transparent, or it is
    // bitonal data (ink on a transparent ground); 0: every pixel is opaque.
    uint8_t flag = 0;
    // The ink colour of bitonal data (red, green, blue).
    std::array<uint8_t, 3> foreground{};
    VT_Acquire_Rows acquire = nullptr;
    VT_Release_Rows release = nullptr;
    void* user = nullptr;
    void* context = nullptr;
    int32_t busy = 0;
};

// Fills `count` rows of the image from row `first_row` (0 = the top row)
// into `pixels`, row after row, `width` pixels of 0xAARRGGBB each; alpha 0
// is transparent, any other alpha opaque. False when the rows cannot be
// had: the image ends there.
using VT_Image_Row_Filler = std::function<bool(int32_t first_row, int32_t count, uint32_t* pixels)>;

// The kind of data a host program's rows hold.
enum class VT_Image_Rows {
    opaque,       // colour pixels, alpha ignored
    transparent,  // colour pixels with alpha 0 where the image shows nothing
    bitonal,      // dark pixels are ink in the drawing colour; the rest shows nothing
};

class VT_Image_Sampler;
class VT_Image_Strip_Server;

// A host image, shared by reference through the host's reference pool.
class VEXEL_API VT_Shared_Image : public VT_Object {
public:
    // An image whose rows come on demand from `fill`. Its row source serves
    // rows unscaled (source rectangle 0, 0, width - 1, height - 1, rows
    // counted from the bottom); VT_Renderer::image places and scales it.
    // Null when the width or height is below 1 or memory is short.
    static VT_Shared_Image* from_rows(int32_t width, int32_t height, VT_Image_Row_Filler fill, VT_Image_Rows kind);
    // An image of `width` x `height` pixels of 0xAARRGGBB held in memory,
    // row after row from the top (format code VT_IMAGE_RGB32). Null when the
    // pixel count does not match or memory is short.
    static VT_Shared_Image* from_pixels(int32_t width, int32_t height, std::vector<uint32_t> pixels,
                                        VT_Image_Rows kind);
    // An image of format code VT_IMAGE_ROW_SOURCE of `height` device rows
    // served by `source`, which the caller keeps alive while the image is used.
    VT_Shared_Image(int32_t height, VT_Image_Row_Source* source);
    ~VT_Shared_Image() override;
    VT_Shared_Image(const VT_Shared_Image&) = delete;
    VT_Shared_Image& operator=(const VT_Shared_Image&) = delete;

    // Rows as the device places them.
    int32_t height() const { return m_height; }
    int32_t format_code() const { return m_format_code; }
    // The row source of a VT_IMAGE_ROW_SOURCE image; null for other formats.
    // The device changes its busy flag.
    VT_Image_Row_Source* row_source() const { return m_row_source; }

    // The image's own pixels, for the renderer and the standard routines;
    // null for an image made on a row source.
    const VT_Image_Sampler* sampler() const { return m_sampler.get(); }
    // The width of the image's own pixels; 0 for an image made on a row source.
    int32_t width() const;

private:
    VT_Shared_Image() = default;

    int32_t m_height = 0;
    int32_t m_format_code = VT_IMAGE_ROW_SOURCE;
    VT_Image_Row_Source* m_row_source = nullptr;
    std::unique_ptr<VT_Image_Sampler> m_sampler;
    std::unique_ptr<VT_Image_Strip_Server> m_server;
    std::unique_ptr<VT_Image_Row_Source> m_own_source;
};
