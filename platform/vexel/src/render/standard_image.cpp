// The host's image routines: images and bitonal rows a device does not take
// itself, broken into the pixel arrays of the device's colour system.
#include <algorithm>
#include <cmath>
#include <vector>

#include "device_actions.h"
#include "image_sampler.h"
#include "plotcfg/res_color_mem.h"
#include "vexel/render_actions.h"
#include "vexel/render_color.h"
#include "vexel/standard_routines.h"

namespace {

using render::Sample;

// Pixel bytes per strip a row-source image is read in.
constexpr int32_t strip_bytes = 524288;
// Strip pixels of exactly this RGB are hidden when read back; the same value is sent as the
// request's key.
constexpr std::array<uint8_t, 3> key_color{42, 78, 87};
// Sent as the background of every strip request.
constexpr std::array<uint8_t, 3> white{255, 255, 255};

// Yields the routine cast to the caller's type only when the entry is enabled, else null.
template <class Routine>
Routine enabled_routine(const VT_Action_Entry& entry) {
    return entry.enabled ? reinterpret_cast<Routine>(entry.routine) : nullptr;
}

bool is_bitonal_format(VT_Bitonal_Format format) {
    return format == VT_BITONAL_LIGHT_SET || format == VT_BITONAL_DARK_SET;
}

// Bits are packed most significant first: index 0 is 0x80 of byte 0, index 9 is 0x40 of byte 1.
void set_bit(uint8_t* bytes, std::size_t index, bool on) {
    const auto bit = static_cast<uint8_t>(0x80u >> (index % 8));
    bytes[index / 8] = on ? static_cast<uint8_t>(bytes[index / 8] | bit) : static_cast<uint8_t>(bytes[index / 8] & ~bit);
}

// Hands the shown pixels of image rows to the device's pixel array of its
// colour system, one call per run of shown pixels.
class Run_Writer {
public:
    // The options are held by reference, so the device must outlive the writer. Indexed systems
    // use the INDEX8 array, bitonal the bitonal array, any other system the RGB32 array.
    Run_Writer(VT_Plotter_Device_Data& device, const VT_Rendition* rendition)
        : m_options(device.working_renderer_options()), m_rendition(rendition),
          m_clip(rendition ? rendition->clip_region() : nullptr) {
        m_system = m_options.color_system();
        const int position = m_system == VT_COLOR_INDEXED   ? VT_ACTION_INDEX8_ARRAY
                             : m_system == VT_COLOR_BITONAL ? VT_ACTION_BITONAL_ARRAY
                                                            : VT_ACTION_RGB32_ARRAY;
        const VT_Action_Entry& entry = device.action(position);
        m_owner = entry.owner;
        if (m_system == VT_COLOR_BITONAL) {
            // A bitonal routine is taken only when the device format is light-set or dark-set;
            // otherwise the writer stays false.
            if (is_bitonal_format(m_options.bitonal_format()))
                m_bitonal = enabled_routine<VT_Bitonal_Array_Action>(entry);
        } else {
            m_array = enabled_routine<VT_Pixel_Array_Action>(entry);
        }
    }

    // False when no routine was found; callers then draw nothing.
    explicit operator bool() const { return m_array || m_bitonal; }

    // One row of samples whose first pixel is device pixel (x0, y).
    void row(int32_t x0, int32_t y, const std::vector<Sample>& samples) {
        std::size_t start = 0;
        // The loop runs one past the end so the last run is closed: shown, shown, nothing, shown
        // gives the runs (0, 2) and (3, 1).
        for (std::size_t j = 0; j <= samples.size(); ++j) {
            // A pixel is shown when its sample has a kind and, with a clip region, its integer
            // point lies inside that region.
            const bool shown = j < samples.size() && samples[j].kind != Sample::nothing &&
                               (!m_clip || m_clip->point_inside(static_cast<float>(int64_t{x0} + static_cast<int64_t>(j)),
                                                                static_cast<float>(y), 0.0f));
            if (shown) continue;
            if (j > start) run(x0 + static_cast<int32_t>(start), y, samples.data() + start, j - start);
            start = j + 1;
        }
    }

private:
    // The host colour (0xAARRGGBB, opaque) a sample is drawn in.
    uint32_t color_of(const Sample& sample) const {
        // Ink samples take the rendition's colour when there is one; all other samples keep their
        // own RGB. Alpha is always forced opaque.
        return sample.kind == Sample::ink && m_rendition ? m_rendition->color().rgb | 0xFF000000u
                                                         : sample.rgb | 0xFF000000u;
    }

    void run(int32_t x, int32_t y, const Sample* samples, std::size_t count) {
        // a and b are the first and last pixels of the run, both on row y.
        const VT_DCI_Point a{x, y, 0}, b{x + static_cast<int32_t>(count) - 1, y, 0};
        m_bytes.clear();
        switch (m_system) {
        case VT_COLOR_INDEXED:
            for (std::size_t j = 0; j < count; ++j)
                m_bytes.push_back(static_cast<uint8_t>(m_colors.map(m_options, color_of(samples[j]) & 0xFFFFFFu).index));
            break;
        case VT_COLOR_BITONAL: {
            // The device's format says whether a set bit is dark or light.
            const bool dark_set = m_options.bitonal_format() == VT_BITONAL_DARK_SET;
            // Bits are rounded up to whole bytes: 10 pixels take 2 bytes.
            m_bytes.assign((count + 7) / 8, 0);
            for (std::size_t j = 0; j < count; ++j)
                set_bit(m_bytes.data(), j, render::is_dark(color_of(samples[j]) & 0xFFFFFFu) == dark_set);
            m_bitonal(m_owner, m_rendition, &a, &b, static_cast<int32_t>(m_bytes.size()), m_bytes.data(),
                      m_options.bitonal_format());
            // The bitonal path returns here, so the pixel-array call below is never reached for
            // it.
            return;
        }
        default:
            for (std::size_t j = 0; j < count; ++j) {
                const uint32_t color = color_of(samples[j]);
                // Four bytes per pixel, lowest first: 0xFF112233 becomes 33 22 11 FF.
                for (int k = 0; k < 4; ++k) m_bytes.push_back(static_cast<uint8_t>(color >> (8 * k)));
            }
            break;
        }
        // m_bytes is cleared, not freed, at each run, so its storage is reused across runs.
        m_array(m_owner, m_rendition, &a, &b, static_cast<int32_t>(m_bytes.size()), m_bytes.data());
    }

    const VT_Renderer_Options& m_options;
    const VT_Rendition* m_rendition;
    const VT_Contour_Set_Data* m_clip;
    int m_system = VT_COLOR_RGB;
    void* m_owner = nullptr;
    VT_Pixel_Array_Action m_array = nullptr;
    VT_Bitonal_Array_Action m_bitonal = nullptr;
    VT_Render_Color_Map m_colors;
    std::vector<uint8_t> m_bytes;
};

// An image held in memory: row k (from the top) at device row y - k.
void draw_pixels(Run_Writer& writer, const VT_DCI_Point& point, const VT_Image_Sampler& sampler) {
    // Row k of the sampler lands at device row point.y - k, and every pixel is classified by the
    // sampler's kind.
    const auto width = static_cast<std::size_t>(sampler.width());
    std::vector<Sample> samples(width);
    for (int32_t k = 0; k < sampler.height(); ++k) {
        const uint32_t* pixels = sampler.pixels() + static_cast<std::size_t>(k) * width;
        for (std::size_t j = 0; j < width; ++j) samples[j] = render::classify(sampler.kind(), pixels[j]);
        writer.row(point.x, point.y - k, samples);
    }
}

// The clip region's points rounded, halves upwards, as x, y pairs.
std::vector<int32_t> rounded_clip_points(const VT_Contour_Set_Data& clip) {
    std::vector<int32_t> points;
    const std::vector<float>& triples = clip.points();
    // Only complete triples are read, and the third value of each is dropped.
    for (std::size_t i = 0; i + 2 < triples.size(); i += 3) {
        // Halves round upwards: 2.5 becomes 3 and -2.5 becomes -2.
        points.push_back(static_cast<int32_t>(std::floor(double{triples[i]} + 0.5)));
        points.push_back(static_cast<int32_t>(std::floor(double{triples[i + 1]} + 0.5)));
    }
    return points;
}

// A row-source image, asked for RGBA strips from its top down.
void draw_row_source(Run_Writer& writer, const VT_Rendition* rendition, const VT_DCI_Point& point,
                     VT_Image_Row_Source& source) {
    if (!source.acquire) return;
    const VT_Image_Rect& rect = source.source;
    const int32_t width = rect.last_column - rect.first_column + 1;
    const int32_t height = rect.last_row - rect.first_row + 1;
    if (width < 1 || height < 1) return;
    // 524288 / 4 is 131072 pixels per strip, so width 1000 gives 131 rows, kept between 1 and
    // height.
    const int32_t rows_per_strip = std::min(std::max(strip_bytes / 4 / width, 1), height);

    VT_Strip_Request request;
    request.source = rect;
    request.pass_through = source.pass_through;
    request.pixel_kind = VT_STRIP_RGBA;
    request.bits_per_pixel = 32;
    request.background = white;
    request.key = key_color;
    request.foreground = source.foreground;
    request.constant = 1.0;
    request.matrix = source.matrix;
    std::vector<int32_t> clip_points;
    const VT_Contour_Set_Data* clip = rendition ? rendition->clip_region() : nullptr;
    if (clip) {
        clip_points = rounded_clip_points(*clip);
        request.clip_points = clip_points.data();
        request.clip_contour_count = clip->contour_count();
        request.clip_point_counts = clip->point_counts().data();
    }
    // Rounded up: height 300 at 131 rows per strip gives 3 strips.
    request.strip_count = static_cast<uint16_t>((height + rows_per_strip - 1) / rows_per_strip);

    std::vector<Sample> samples(static_cast<std::size_t>(width));
    for (int32_t remaining = height; remaining > 0;) {
        const int32_t rows = std::min(remaining, rows_per_strip);
        // The highest rows are asked for first: with first_row 0 and height 300, the requests
        // cover rows 169 to 299, then 38 to 168, then 0 to 37.
        request.request = VT_Image_Rect{rect.first_column, rect.first_row + remaining - rows, rect.last_column,
                                        rect.first_row + remaining - 1};
        // The strip number rises once per request.
        ++request.strip_number;
        // busy is cleared only when a strip comes back.
        source.busy = 1;
        const VT_Image_Strip* strip = source.acquire(&request, source.user, source.context);
        // A strip is drawn only when it exists, is neither at its end nor in error, and has data.
        const bool usable = strip && !strip->end && !strip->error && strip->data;
        if (usable) {
            // This is the device row of the strip's first row: point.y minus the rows already
            // drawn.
            const int32_t top = point.y - (height - remaining);
            for (int32_t i = 0; i < rows; ++i) {
                // Rows are stepped by the strip's own row_bytes, not by width * 4.
                const uint8_t* p = strip->data + static_cast<std::ptrdiff_t>(i) * strip->row_bytes;
                for (std::size_t j = 0; j < samples.size(); ++j, p += 4) {
                    // A pixel is hidden when its alpha is zero or its RGB equals the key;
                    // otherwise its R, G and B bytes are packed as 0xRRGGBB.
                    const bool hidden = p[3] == 0 || std::equal(p, p + 3, key_color.begin());
                    samples[j] = hidden ? Sample{}
                                        : Sample{Sample::color, uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]};
                }
                writer.row(point.x, top - i, samples);
            }
        }
        // Every returned strip is released, even one that could not be drawn.
        if (strip) {
            source.busy = 0;
            if (source.release) source.release(strip, source.user, source.context);
        }
        // An unusable strip ends the drawing; later strips are not requested.
        if (!usable) return;
        remaining -= rows;
    }
}

}  // namespace

// Passes the rows on unchanged when the formats match; otherwise it inverts each row into a
// tightly packed copy.
void VD_Standard_Draw_DCI_Bitonal_Image(VT_Plotter_Device_Data* device, const VT_Rendition* rendition,
                                        const VT_DCI_Point* a, const VT_DCI_Point* b, int32_t row_stride,
                                        const uint8_t* first_row, VT_Bitonal_Format format) {
    if (!device || !a || !b || !first_row) return;
    const VT_Action_Entry& entry = device->action(VT_ACTION_BITONAL_ARRAY);
    const auto routine = enabled_routine<VT_Bitonal_Array_Action>(entry);
    const VT_Bitonal_Format device_format = device->working_renderer_options().bitonal_format();
    // Both formats must be light-set or dark-set, and the device must have an enabled routine.
    if (!routine || !is_bitonal_format(format) || !is_bitonal_format(device_format)) return;
    if (format == device_format) {
        routine(entry.owner, rendition, a, b, row_stride, first_row, format);
        return;
    }
    // The two formats differ in what a set bit means: every pixel flips.
    const int64_t width = std::abs(int64_t{b->x} - a->x) + 1;
    const int64_t rows = std::abs(int64_t{b->y} - a->y) + 1;
    const auto out_stride = static_cast<std::size_t>((width + 7) / 8);
    // A negative input stride, or one shorter than a packed row, is rejected.
    if (row_stride < 0 || static_cast<std::size_t>(row_stride) < out_stride) return;
    std::vector<uint8_t> bytes(out_stride * static_cast<std::size_t>(rows));
    for (int64_t k = 0; k < rows; ++k) {
        const uint8_t* in = first_row + k * row_stride;
        uint8_t* out = bytes.data() + static_cast<std::size_t>(k) * out_stride;
        // Only out_stride bytes of each input row are inverted; any extra input bytes are dropped.
        for (std::size_t i = 0; i < out_stride; ++i) out[i] = static_cast<uint8_t>(~in[i]);
        // Inverted padding bits past the width are cleared: width 10 leaves 2 bits in the last
        // byte, so the mask is 0xC0.
        if (const int64_t used = width % 8) out[out_stride - 1] &= static_cast<uint8_t>(0xFFu << (8 - used));
    }
    routine(entry.owner, rendition, a, b, static_cast<int32_t>(out_stride), bytes.data(), device_format);
}

void VD_Standard_Draw_DCI_Image(VT_Plotter_Device_Data* device, const VT_Rendition* rendition,
                                const VT_DCI_Point* point, const VT_Shared_Image* image) {
    if (!device || !point || !image) return;
    Run_Writer writer(*device, rendition);
    if (!writer) return;
    // Row-source images are read through their row source; any other format is drawn from the
    // sampler, but only when it holds pixels.
    if (image->format_code() == VT_IMAGE_ROW_SOURCE) {
        if (VT_Image_Row_Source* source = image->row_source()) draw_row_source(writer, rendition, *point, *source);
    } else if (const VT_Image_Sampler* sampler = image->sampler(); sampler && sampler->pixels()) {
        draw_pixels(writer, *point, *sampler);
    }
}
