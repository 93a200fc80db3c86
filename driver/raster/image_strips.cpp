// The streaming image path: an image's row source asked for strips from the
// top of the image downwards, each strip written into the page, directly or
// through a temporary image pasted into the page, and handed back.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "frame/contexts.h"
#include "frame/failure.h"
#include "frame/message_ids.h"
#include "frame/message_module.h"
#include "pximaging/row_reader.h"
#include "raster/action_support.h"
#include "raster/actions.h"
#include "raster/image_pixels.h"
#include "raster/strip_request.h"
#include "vexel/rendition.h"

namespace {

// The key colour of RGB strips in raster order: red 42, green 78, blue 87.
constexpr uint32_t kRGBKeyValue = 42u | 78u << 8 | 87u << 16;
constexpr uint32_t kColorBytes = 0x00FFFFFFu;

[[noreturn]] void memory_failure() {
    raise_error(SourceUnit::rasterdraw, IDS_MEMORY_ALLOCATION, context::draw_dci_ism_image,
                load_message(IDS_MEMORY_ALLOCATION));
}

// The clip region's points as x, y pairs rounded to the nearest integer,
// halves upwards, in a block of the host allocator; no block for a region
// without points.
struct Clip_Points {
    VT_Smart_Pointer<VT_Contour_Set_Data> region;
    std::unique_ptr<Host_Buffer<int32_t>> points;
};

Clip_Points clip_points_of(VT_Contour_Set_Data* clip) {
    Clip_Points result{clip, nullptr};
    const std::vector<float>& triples = clip->points();
    const std::size_t count = triples.size() / 3;
    result.points = std::make_unique<Host_Buffer<int32_t>>(2 * count);
    if (count > 0 && !*result.points) memory_failure();
    for (std::size_t i = 0; i < count; ++i) {
        (*result.points)[2 * i] = static_cast<int32_t>(std::floor(triples[3 * i] + 0.5f));
        (*result.points)[2 * i + 1] = static_cast<int32_t>(std::floor(triples[3 * i + 1] + 0.5f));
    }
    return result;
}

// Bytes of a strip row the mode reads.
std::size_t row_bytes_read(Strip_Mode mode, int32_t width) {
    const auto w = static_cast<std::size_t>(width);
    switch (mode) {
    case Strip_Mode::temporary_rgb:
    case Strip_Mode::direct_rgb: return 4 * w;
    case Strip_Mode::temporary_bitonal: return (w + 7) / 8;
    default: return w;
    }
}

// One row of RGB strip pixels in raster order with black and white exchanged.
void exchange_row(const uint8_t* row, int32_t width, uint32_t* out) {
    for (int32_t j = 0; j < width; ++j) {
        uint32_t value = 0;
        std::memcpy(&value, row + 4 * static_cast<std::ptrdiff_t>(j), sizeof value);
        out[j] = exchange_black_white(value);
    }
}

bool is_shown(uint32_t value) { return (value >> 24) != 0 && (value & kColorBytes) != kRGBKeyValue; }

// The strips' destination: the page and, in a temporary-image mode, the
// temporary image of the current strip height.
class Strip_Writer {
public:
    Strip_Writer(RASTER_Driver& device, const Strip_Plan& plan, int32_t x0, int32_t width)
        : m_device(device), m_plan(plan), m_x0(x0), m_width(width) {}

    // Makes the temporary image of `rows` rows when the mode needs one and
    // it has another height; false when it cannot be made.
    bool prepare(int32_t rows) {
        if (!uses_temporary_image(m_plan.mode) || (m_temporary.image() && m_temporary.size()[1] == rows)) return true;
        switch (m_plan.mode) {
        case Strip_Mode::temporary_indexed:
            m_temporary.allocate_palette_image(m_width, rows, m_plan.image_palette.data());
            break;
        case Strip_Mode::temporary_rgb: m_temporary.allocate_image(m_width, rows, 3, 3, 3); break;
        default: m_temporary.allocate_image(m_width, rows, 0, 0, 3); break;
        }
        if (m_temporary.image() && m_temporary.image()->isValid() && m_temporary.context()) return true;
        m_temporary.release_image();
        return false;
    }

    // Writes the strip's `rows` rows, the first at page row `top`.
    void write(const VT_Image_Strip& strip, int32_t rows, int32_t top) {
        Raster_Buffer& page = m_device.raster();
        for (int32_t i = 0; i < rows; ++i) {
            const uint8_t* row = strip.data + static_cast<std::ptrdiff_t>(i) * strip.row_bytes;
            switch (m_plan.mode) {
            case Strip_Mode::temporary_bitonal:
            case Strip_Mode::temporary_indexed: m_temporary.putRow(i, 0, m_width, row); break;
            case Strip_Mode::direct_bitonal:
                for (int32_t j = 0; j < m_width; ++j)
                    if (row[j] >= 1 && row[j] <= 3) page.put1(m_x0 + j, top + i, row[j] == 1);
                break;
            case Strip_Mode::temporary_rgb:
                exchange_row(strip.data + static_cast<std::ptrdiff_t>(i) * 4 * m_width, m_width, m_row.get());
                m_temporary.putRow(i, 0, m_width, reinterpret_cast<const uint8_t*>(m_row.get()));
                break;
            case Strip_Mode::direct_rgb: write_shown_runs(row, top + i); break;
            }
        }
        if (uses_temporary_image(m_plan.mode)) paste(top);
    }

    // The row buffer of the RGB modes; false when it could not be had.
    bool has_row_buffer() const { return m_row || (m_plan.mode != Strip_Mode::temporary_rgb && m_plan.mode != Strip_Mode::direct_rgb); }

private:
    // Runs of opaque pixels that are not the key colour, each one row write.
    void write_shown_runs(const uint8_t* row, int32_t page_row) {
        uint32_t* values = m_row.get();
        exchange_row(row, m_width, values);
        for (int32_t j = 0; j < m_width;) {
            if (!is_shown(values[j])) {
                ++j;
                continue;
            }
            int32_t end = j + 1;
            while (end < m_width && is_shown(values[end])) ++end;
            m_device.raster().putRow(page_row, m_x0 + j, end - j, reinterpret_cast<const uint8_t*>(values + j));
            j = end;
        }
    }

    void paste(int32_t top) {
        const std::unique_ptr<Pixmo::RowReader> reader(m_temporary.image()->makeRowReader(0));
        if (reader)
            m_device.raster().image()->paste(*reader, m_x0, top, m_plan.mode == Strip_Mode::temporary_indexed);
    }

    RASTER_Driver& m_device;
    const Strip_Plan& m_plan;
    int32_t m_x0;
    int32_t m_width;
    Raster_Buffer m_temporary;
    Host_Buffer<uint32_t> m_row{m_plan.mode == Strip_Mode::temporary_rgb || m_plan.mode == Strip_Mode::direct_rgb
                                    ? static_cast<std::size_t>(m_width)
                                    : 0};
};

}  // namespace

void raster_plotter_draw_dci_ism_image(void* device, const VT_Rendition* rendition, const VT_DCI_Point* bottom_left,
                                       VT_Image_Row_Source* source) {
    RASTER_Driver* driver = bind_output_of(device);
    const VT_Image_Rect& rect = source->source;
    const int32_t x0 = bottom_left->x, y0 = bottom_left->y;
    const int64_t width = int64_t{rect.last_column} - rect.first_column + 1;
    const int64_t height = int64_t{rect.last_row} - rect.first_row + 1;

    // Sizes beyond any image are cut for planning; such sources draw nothing.
    const auto planned = [](int64_t side) {
        return static_cast<int32_t>(std::clamp<int64_t>(side, 0, Pixmo::Image::kMaxSide + 1));
    };
    Strip_Plan plan;
    if (!plan_strips(*driver, rendition, *source, planned(width), planned(height), plan))
        raise_severe_error(SourceUnit::rasterdraw, IDS_DEVICE_INITIALIZATION, context::draw_dci_ism_image,
                           load_message(IDS_INVALID_COLOR_SYSTEM));
    VT_Strip_Request& request = plan.request;
    // Nothing is asked of an empty source, of one wider or higher than any
    // image, of one whose pixels would lie beyond the coordinates of the page
    // raster, or while there is no page.
    constexpr int64_t most = std::numeric_limits<int32_t>::max(), least = std::numeric_limits<int32_t>::min();
    if (width < 1 || height < 1 || width > Pixmo::Image::kMaxSide || height > Pixmo::Image::kMaxSide ||
        x0 + width > most || int64_t{driver->max_y()} - y0 + 1 > most ||
        int64_t{driver->max_y()} - height - y0 + 1 < least || !driver->raster().context())
        return;

    Strip_Writer writer(*driver, plan, x0, static_cast<int32_t>(width));
    if (!writer.has_row_buffer()) memory_failure();
    Clip_Points clip;
    if (VT_Contour_Set_Data* region = rendition->clip_region()) {
        clip = clip_points_of(region);
        request.clip_points = clip.points->get();
        request.clip_contour_count = region->contour_count();
        request.clip_point_counts = region->point_counts().data();
    }

    const std::size_t row_bytes = row_bytes_read(plan.mode, static_cast<int32_t>(width));
    for (int32_t remaining = static_cast<int32_t>(height); remaining > 0;) {
        const int32_t rows = std::min(remaining, plan.rows);
        request.request = VT_Image_Rect{rect.first_column, rect.first_row + remaining - rows, rect.last_column,
                                        rect.first_row + remaining - 1};
        const int32_t top = driver->max_y() - remaining - y0 + 1;
        if (!writer.prepare(rows) || driver->is_cancelled()) break;

        source->busy = 1;
        request.strip_number = static_cast<uint16_t>(request.strip_number + 1);
        const VT_Image_Strip* strip = source->acquire ? source->acquire(&request, source->user, source->context) : nullptr;
        const bool usable = strip && !strip->end && !strip->error && strip->data &&
                            strip->row_bytes >= 0 && static_cast<std::size_t>(strip->row_bytes) >= row_bytes;
        if (usable) writer.write(*strip, rows, top);
        source->busy = 0;
        if (strip && source->release) source->release(strip, source->user, source->context);
        if (!usable) break;
        remaining -= rows;
    }
}
