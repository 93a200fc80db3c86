/*
 * Support for tests of the image actions. Recording_Source fills a row source whose static
 * callbacks log every strip request, copying the palette and clip arrays it points to, and answer
 * each strip with bytes from a pixel function. ImagePage begins a page, calls actions through
 * fixed slots of the device's action table and reads raster pixels back. begin_page must run
 * first, since it hands the definition to the device and begins the picture.
 */
#include "image_page.h"

#include <memory>

#include "pximaging/row_reader.h"
#include "pximaging/test_hooks.h"
#include "vexel/contour_set.h"
#include "vexel/test_hooks.h"

// user lets the static callbacks reach this object, and context points at source, which acquire
// checks. Both addresses are taken here, so the object must not move while the source is in use.
Recording_Source::Recording_Source(VT_Image_Rect rect, Pixel pixel) : m_pixel(std::move(pixel)) {
    source.source = rect;
    source.pass_through = {7, 9};
    source.matrix = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    source.foreground = {11, 22, 33};
    source.acquire = &acquire;
    source.release = &release;
    source.user = this;
    source.context = &source;
}

// m_data and m_strip are rewritten by each acquire, so a returned strip is valid only until the
// next one.
const VT_Image_Strip* Recording_Source::acquire(const VT_Strip_Request* request, void* user, void* context) {
    auto* self = static_cast<Recording_Source*>(user);
    EXPECT_EQ(context, &self->source);
    Recorded_Request record{*request, {}, {}, {}, self->source.busy};
    if (request->palette) record.palette.assign(request->palette, request->palette + 3 * request->palette_entries);
    if (request->clip_points) {
        // The counts are summed into a point total at two int32 values per point, so counts {4, 3}
        // copy 14 values.
        record.clip_counts.assign(request->clip_point_counts, request->clip_point_counts + request->clip_contour_count);
        int32_t total = 0;
        for (const int32_t n : record.clip_counts) total += n;
        record.clip_points.assign(request->clip_points, request->clip_points + 2 * total);
    }
    self->requests.push_back(record);
    const int number = request->strip_number;
    self->events.push_back("acquire " + std::to_string(number) + " busy " + std::to_string(self->source.busy));
    // Runs before end_at and error_at are read, so the hook can still set the flags of this very
    // strip.
    if (self->on_acquire) self->on_acquire(number);

    const VT_Image_Rect& rows = request->request;
    const int32_t width = rows.last_column - rows.first_column + 1;
    const int32_t height = rows.last_row - rows.first_row + 1;
    // RGBA takes 4 bytes per pixel. One-bit rows fill whole 32-bit words, so width 10 takes 4
    // bytes. Other kinds take a byte per pixel rounded up to a multiple of 4, so width 10 takes
    // 12.
    const int32_t row_bytes = request->pixel_kind == VT_STRIP_RGBA      ? 4 * width
                              : request->pixel_kind == VT_STRIP_ONE_BIT ? (width + 31) / 32 * 4
                                                                        : (width + 3) / 4 * 4;
    // Zeroing matters because the one-bit case only ORs bits in.
    self->m_data.assign(static_cast<std::size_t>(row_bytes) * static_cast<std::size_t>(height), 0);
    for (int32_t i = 0; i < height; ++i) {
        uint8_t* out = self->m_data.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(row_bytes);
        for (int32_t j = 0; j < width; ++j) {
            // Rows go from last_row downwards, so with rows 5 to 8 the first strip row holds row
            // 8. The column passed is the offset from first_column.
            const uint32_t value = self->m_pixel(rows.last_row - i, j);
            if (request->pixel_kind == VT_STRIP_RGBA)
                for (int k = 0; k < 4; ++k) out[4 * j + k] = static_cast<uint8_t>(value >> (8 * k));
            else if (request->pixel_kind == VT_STRIP_ONE_BIT)
                out[j / 8] = static_cast<uint8_t>(out[j / 8] | (value & 1) << (7 - j % 8));
            else
                out[j] = static_cast<uint8_t>(value);
        }
    }
    // end_at and error_at default to 0, so they flag nothing unless strip 0 is requested.
    self->m_strip = VT_Image_Strip{row_bytes, self->m_data.data(), number == self->end_at ? 1 : 0,
                                   number == self->error_at ? 1 : 0};
    return &self->m_strip;
}

// Takes the strip number from the latest recorded request, so an acquire must come first.
void Recording_Source::release(const VT_Image_Strip* strip, void* user, void*) {
    auto* self = static_cast<Recording_Source*>(user);
    EXPECT_EQ(strip, &self->m_strip);
    self->events.push_back("release " + std::to_string(self->requests.back().values.strip_number) + " busy " +
                           std::to_string(self->source.busy));
}

void ImagePage::TearDown() {
    vexel_test::fail_allocation(0);
    Pixmo::test::reset();
}

// The background is set before items, so an item of the same name wins. The host is complete
// before it is handed to the device.
void ImagePage::begin_page(int entry, long back_color, const CustomItems& items) {
    change_custom_items(*host, {{L"RASTER_RGB_Back_Color", back_color}});
    change_custom_items(*host, items);
    host->get_plotter_configuration()->get_res_color_mem_configuration()->set_current_entry(entry);
    host->get_plotter_configuration()->get_media_configuration()->set_printable_area({0, 10, 0, 10});
    host->get_shoebox()->get_plot_info()->set_output_file_path(VT_String((folder / "page.pwg").wstring()));
    device().set_plotter_definition(host);
    device().establish_configuration();
    device().begin_picture(VT_Document_Info{});
}

// The entry is appended last, so with four entries already present this answers 4.
int ImagePage::add_entry(int color_system, int depth) {
    const auto entries = host->get_plotter_capabilities()->get_res_color_mem_capabilities();
    entries->add_entry(VT_ResColorMem_Entry{L"test", 360, 360, depth, color_system});
    return static_cast<int>(entries->entries().size()) - 1;
}

namespace {

// The cast checks nothing, so the caller must name the function type that the slot actually holds.
template <class Routine>
Routine routine_at(RASTER_Driver& device, int position, void** owner) {
    const VT_Action_Entry& entry = device.action(position);
    *owner = entry.owner;
    return reinterpret_cast<Routine>(entry.routine);
}

}  // namespace

void ImagePage::rgb32(const VT_Rendition& rendition, VT_DCI_Point a, VT_DCI_Point b, int32_t stride,
                      const std::vector<uint32_t>& pixels) {
    void* owner = nullptr;
    routine_at<VT_Pixel_Array_Action>(device(), 97, &owner)(owner, &rendition, &a, &b, stride,
                                                            reinterpret_cast<const uint8_t*>(pixels.data()));
}

void ImagePage::index8(const VT_Rendition& rendition, VT_DCI_Point a, VT_DCI_Point b, int32_t stride,
                       const std::vector<uint8_t>& indices) {
    void* owner = nullptr;
    routine_at<VT_Pixel_Array_Action>(device(), 101, &owner)(owner, &rendition, &a, &b, stride, indices.data());
}

void ImagePage::dci_image(const VT_Rendition& rendition, VT_DCI_Point top_left, const VT_Shared_Image& image) {
    void* owner = nullptr;
    routine_at<VT_DCI_Image_Action>(device(), 91, &owner)(owner, &rendition, &top_left, &image);
}

void ImagePage::dc_image(const VT_Rendition& rendition, VT_DC_Point top_left, const VT_Shared_Image& image) {
    void* owner = nullptr;
    routine_at<VT_DC_Image_Action>(device(), 89, &owner)(owner, &rendition, &top_left, &image);
}

void ImagePage::dot(const VT_Rendition& rendition, int32_t x, int32_t y) {
    const VT_DCI_Point point{x, y, 0};
    void* owner = nullptr;
    routine_at<VT_Dot_Action>(device(), 87, &owner)(owner, &rendition, &point, nullptr);
}

// Host y counts up while raster rows count down from max_y(): if max_y() is 100, y = 0 reads row
// 100.
uint32_t ImagePage::pixel(int32_t x, int32_t y) {
    const int32_t row = device().max_y() - y;
    const std::unique_ptr<Pixmo::RowReader> rows(device().raster().image()->makeRowReader(row));
    const uint8_t* bytes = rows->nextRow();
    switch (device().color_system()) {
    case VT_COLOR_RGB:
        return uint32_t{bytes[4 * x]} | uint32_t{bytes[4 * x + 1]} << 8 | uint32_t{bytes[4 * x + 2]} << 16;
    // Eight pixels per byte, high bit first: x = 10 reads bit 5 of byte 1.
    case VT_COLOR_BITONAL: return bytes[x >> 3] >> (7 - (x & 7)) & 1;
    default: return bytes[x];
    }
}

// Compares only the low 24 bits. A duplicated colour answers its lowest index, and -1 means no
// slot holds it.
int ImagePage::palette_index(uint32_t rgb) {
    for (int i = 0; i < VT_Palette::capacity; ++i)
        if ((RasterDriverTestAccess::palette_entry(device(), i) & 0xFFFFFFu) == rgb) return i;
    return -1;
}

VT_Rendition in_color(uint32_t host_color, int32_t index) {
    VT_Rendition rendition;
    rendition.set_color(host_color, index);
    return rendition;
}

VT_Smart_Pointer<VT_Contour_Set_Data> square_clip(float x0, float y0, float x1, float y1) {
    const float points[] = {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0};
    const int32_t counts[] = {4};
    return VT_Smart_Pointer<VT_Contour_Set_Data>(new VT_Contour_Set_Data(points, 1, counts));
}
