// A page of a device of an installed deliverable for the image actions: the
// page begun in a resolution/colour entry, the image actions called through
// the device's action table, the raster read back, and a row source that
// records every request and answers strips from a pixel function.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device_session.h"
#include "temp_folder.h"
#include "vexel/rendition.h"
#include "vexel/shared_image.h"

// Resolution/colour entries of the model description at 360 dpi.
constexpr int kIndexedEntry = 0;
constexpr int kRGBEntry = 1;
constexpr int kBitonalEntry = 3;

// A copy of a strip request with what its pointers point to.
struct Recorded_Request {
    VT_Strip_Request values;
    std::vector<uint8_t> palette;       // 3 bytes per entry
    std::vector<int32_t> clip_points;   // x, y pairs
    std::vector<int32_t> clip_counts;
    int32_t busy_at_acquire = 0;
};

// A row source whose strips hold, for every pixel, what `pixel` answers for
// (source row, column index from the first column), in the bytes of the
// request's pixel kind: 4 bytes for RGBA, 1 byte otherwise, 1-bit rows packed.
class Recording_Source {
public:
    using Pixel = std::function<uint32_t(int32_t row, int32_t column)>;

    Recording_Source(VT_Image_Rect rect, Pixel pixel);

    VT_Image_Row_Source source;
    std::vector<Recorded_Request> requests;
    std::vector<std::string> events;  // "acquire n" and "release n", with the busy flag
    // Answered for the strip of this number (from 1) instead of pixels.
    int end_at = 0;
    int error_at = 0;
    // Called at each acquire, before the strip is made.
    std::function<void(int strip_number)> on_acquire;

private:
    static const VT_Image_Strip* acquire(const VT_Strip_Request* request, void* user, void* context);
    static void release(const VT_Image_Strip* strip, void* user, void* context);

    Pixel m_pixel;
    std::vector<uint8_t> m_data;
    VT_Image_Strip m_strip;
};

class ImagePage : public ::testing::Test {
protected:
    void TearDown() override;

    RASTER_Driver& device() { return session.device(); }

    // Begins a page of 10 x 10 mm at 360 dpi in the entry given, with these
    // custom items changed first.
    void begin_page(int entry, long back_color = 0xFFFFFF, const CustomItems& items = {});
    // Adds a resolution/colour entry at 360 dpi and answers its number.
    int add_entry(int color_system, int depth);

    // The actions, called through the device's action table.
    void rgb32(const VT_Rendition& rendition, VT_DCI_Point a, VT_DCI_Point b, int32_t stride,
               const std::vector<uint32_t>& pixels);
    void index8(const VT_Rendition& rendition, VT_DCI_Point a, VT_DCI_Point b, int32_t stride,
                const std::vector<uint8_t>& indices);
    void dci_image(const VT_Rendition& rendition, VT_DCI_Point top_left, const VT_Shared_Image& image);
    void dc_image(const VT_Rendition& rendition, VT_DC_Point top_left, const VT_Shared_Image& image);
    void dot(const VT_Rendition& rendition, int32_t x, int32_t y);

    // The raster pixel of the host point (x, y): its three colour bytes for
    // RGB (red in the low byte), its bit or index otherwise.
    uint32_t pixel(int32_t x, int32_t y);
    // The palette index of a pure colour (0xRRGGBB) in the device palette.
    int palette_index(uint32_t rgb);

    TempFolder folder{"image_actions"};
    DeviceSession session;
    VT_Smart_Pointer<VT_Plotter_Definition> host = session.host_definition();
};

VT_Rendition in_color(uint32_t host_color, int32_t index = 0);
// A clip region of one square.
VT_Smart_Pointer<VT_Contour_Set_Data> square_clip(float x0, float y0, float x1, float y1);
